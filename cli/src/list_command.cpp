#include <filesystem>
#include <fstream>
#include <system_error>

#include "channel_list.hpp"
#include "commands.hpp"
#include "exit_status.hpp"
#include "messages.hpp"

namespace zelvo::cli {
namespace {

// Arguments are UTF-8 everywhere; only Windows paths need converting.
std::filesystem::path path_of(const std::string& name) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
  return std::filesystem::path(name);
#endif
}

}  // namespace

int code_list_file(const std::vector<std::string>& operands, std::istream& in, std::ostream& out, std::ostream& err) {
  if (operands.empty() || operands.front() == "-") return code_channel_list(*in.rdbuf(), *out.rdbuf(), err);

  const std::string& name = operands.front();
  const std::filesystem::path path = path_of(name);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    err << usage_error(directory_message(name));
    return exit_usage;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << usage_error(unreadable_file_message(name));
    return exit_usage;
  }
  return code_channel_list(*file.rdbuf(), *out.rdbuf(), err);
}

}  // namespace zelvo::cli
