#include "fault_messages.hpp"

#include <cstddef>
#include <iterator>
#include <string>

#include "io.hpp"
#include "zelvo/messages/catalogue.hpp"

namespace zelvo::cli {

using zelvo::messages::Language;
using zelvo::messages::filled;
using zelvo::messages::words;
using zelvo::text::IoError;

namespace {

// The system's reason in words; a number (and the system's own words where
// it has them) for the rest.
// In the order of IoError::Reason, up to other.
constexpr std::string_view io_reasons[] = {
    "没有打开", "文件不存在", "没有权限", "是目录，不是文件", "设备读写出错", "磁盘已满", "管道的另一端已关闭",
};
static_assert(std::size(io_reasons) == static_cast<std::size_t>(IoError::Reason::other));

std::string io_reason(Language language, const IoError& error) {
  if (error.reason != IoError::Reason::other) {
    return std::string(words(language, io_reasons[static_cast<std::size_t>(error.reason)]));
  }
  const std::string code = std::to_string(error.code);
  const std::string system = system_words(error.code);
  if (system.empty()) return filled(language, "系统错误 {0}", {code});
  return filled(language, "系统错误 {0}（{1}）", {code, system});
}

}  // namespace

std::string read_fault_message(Language language, std::string_view source, const IoError& error) {
  return filled(language, "zelvo-code: 无法读取{0}：{1}", {source, io_reason(language, error)}) + "\n";
}

std::string write_fault_message(Language language, const IoError& error) {
  return filled(language, "zelvo-code: 无法写入标准输出：{0}", {io_reason(language, error)}) + "\n";
}

std::string scratch_fault_message(Language language, const IoError& error) {
  return filled(language, "zelvo-code: 无法写入临时文件（存放过长的单元格）：{0}", {io_reason(language, error)}) + "\n";
}

}  // namespace zelvo::cli
