#include "fault_messages.hpp"

#include <cstddef>
#include <iterator>
#include <string>

#include "io.hpp"

namespace zelvo::cli {

using zelvo::text::IoError;

namespace {

// The system's reason in words; a number (and the system's own words where
// it has them) for the rest.
// In the order of IoError::Reason, up to other.
constexpr std::string_view io_reasons[] = {
    "没有打开", "文件不存在", "没有权限", "是目录，不是文件", "设备读写出错", "磁盘已满", "管道的另一端已关闭",
};
static_assert(std::size(io_reasons) == static_cast<std::size_t>(IoError::Reason::other));

std::string io_reason(const IoError& error) {
  if (error.reason != IoError::Reason::other) return std::string(io_reasons[static_cast<std::size_t>(error.reason)]);
  const std::string words = system_words(error.code);
  return "系统错误 " + std::to_string(error.code) + (words.empty() ? "" : "（" + words + "）");
}

}  // namespace

std::string read_fault_message(std::string_view source, const IoError& error) {
  return "zelvo-code: 无法读取" + std::string(source) + "：" + io_reason(error) + "\n";
}

std::string write_fault_message(const IoError& error) {
  return "zelvo-code: 无法写入标准输出：" + io_reason(error) + "\n";
}

std::string scratch_fault_message(const IoError& error) {
  return "zelvo-code: 无法写入临时文件（存放过长的单元格）：" + io_reason(error) + "\n";
}

}  // namespace zelvo::cli
