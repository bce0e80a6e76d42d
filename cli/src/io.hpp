#pragma once

#include <memory>
#include <string>
#include <variant>

#include "zelvo/text/byte_streams.hpp"

// The process's own streams and files opened by name, on the system the
// tool runs on: POSIX file descriptors (io_posix.cpp) or Windows handles
// (io_windows.cpp), one of them chosen by the build.
namespace zelvo::cli {

// The process's own streams, and files opened by name (UTF-8).
struct StandardStreams {
  std::unique_ptr<text::Input> in;
  std::unique_ptr<text::Output> out;
  std::unique_ptr<text::Output> err;
};
StandardStreams standard_streams();
std::variant<std::unique_ptr<text::Input>, text::IoError> open_file(const std::string& name);
// A temporary file, made at its first append and gone when it is
// destroyed (on POSIX in $TMPDIR, else /tmp; on Windows in the user's
// temporary folder), for what a list's row must hold past a few MiB.
std::unique_ptr<text::Scratch> scratch_file();
// The system's own words for an error's code, in UTF-8.
std::string system_words(long code);

// A standard stream that was closed when the tool started.
class ClosedStream final : public text::Input, public text::Output {
 public:
  std::variant<std::size_t, text::IoError> read(std::span<char>) override {
    return text::IoError{text::IoError::Reason::not_open, 0};
  }
  std::optional<text::IoError> write(std::string_view) override {
    return text::IoError{text::IoError::Reason::not_open, 0};
  }
};

}  // namespace zelvo::cli
