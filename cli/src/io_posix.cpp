#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "io.hpp"

// The tool's streams and files on a POSIX system: file descriptors.
namespace zelvo::cli {

using zelvo::text::Input;
using zelvo::text::IoError;
using zelvo::text::Output;

namespace {

using Reason = IoError::Reason;

IoError system_error(int code) {
  switch (code) {
    case EBADF:
      return {Reason::not_open, code};
    case ENOENT:
    case ENOTDIR:
      return {Reason::not_found, code};
    case EACCES:
    case EPERM:
      return {Reason::no_permission, code};
    case EISDIR:
      return {Reason::is_directory, code};
    case EIO:
      return {Reason::device_error, code};
    case ENOSPC:
    case EDQUOT:
      return {Reason::disk_full, code};
    case EPIPE:
      return {Reason::pipe_closed, code};
    default:
      return {Reason::other, code};
  }
}

// Keeps each count within ssize_t, even where that is 32 bits.
constexpr std::size_t largest_call = std::size_t{1} << 30;

class FdStream final : public Input, public Output {
 public:
  FdStream(int fd, bool owned) : fd_(fd), owned_(owned) {}
  FdStream(const FdStream&) = delete;
  FdStream& operator=(const FdStream&) = delete;
  ~FdStream() override {
    if (owned_) ::close(fd_);
  }

  std::variant<std::size_t, IoError> read(std::span<char> buffer) override {
    while (true) {
      const ssize_t got = ::read(fd_, buffer.data(), std::min(buffer.size(), largest_call));
      if (got >= 0) return static_cast<std::size_t>(got);
      // A signal that arrives before any data only restarts the call. A result of 0 is the end of
      // the input.
      if (errno != EINTR) return system_error(errno);
    }
  }

  std::optional<IoError> write(std::string_view data) override {
    while (!data.empty()) {
      const ssize_t put = ::write(fd_, data.data(), std::min(data.size(), largest_call));
      if (put < 0) {
        if (errno == EINTR) continue;
        return system_error(errno);
      }
      // The system may take only part of the data, so the loop goes on with the rest. After an
      // error, earlier parts may already be written.
      data.remove_prefix(static_cast<std::size_t>(put));
    }
    return std::nullopt;
  }

 private:
  int fd_;
  bool owned_;
};

// Made in the temporary folder and unlinked at once, so that nothing is
// left behind however the tool ends; read and written at offsets.
class ScratchFile final : public text::Scratch {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<IoError> append(std::string_view data) override {
    if (fd_ < 0) {
      if (std::optional<IoError> error = open()) return error;
    }
    while (!data.empty()) {
      const ssize_t put = ::pwrite(fd_, data.data(), std::min(data.size(), largest_call), size_);
      if (put < 0) {
        if (errno == EINTR) continue;
        return system_error(errno);
      }
      data.remove_prefix(static_cast<std::size_t>(put));
      size_ += put;
    }
    return std::nullopt;
  }

  std::optional<IoError> read_at(std::uint64_t offset, std::span<char> buffer) override {
    while (!buffer.empty()) {
      const ssize_t got = ::pread(fd_, buffer.data(), std::min(buffer.size(), largest_call), static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // The file is shorter than what was put in it: someone cut it.
      if (got <= 0) return system_error(got < 0 ? errno : EIO);
      buffer = buffer.subspan(static_cast<std::size_t>(got));
      offset += static_cast<std::uint64_t>(got);
    }
    return std::nullopt;
  }

  void clear() override { size_ = 0; }

 private:
  std::optional<IoError> open() {
    const char* const folder = std::getenv("TMPDIR");
    std::string name = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    name += "/zelvo-code-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return system_error(errno);
    ::unlink(name.c_str());
    return std::nullopt;
  }

  int fd_ = -1;
  off_t size_ = 0;
};

// A standard stream closed at start stays closed for the tool, and its
// number is taken by /dev/null so that no file opened later lands on it.
template <typename Stream>
std::unique_ptr<Stream> standard(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return std::make_unique<FdStream>(fd, false);
  // open returns the lowest free number, which is fd itself when the lower ones are taken.
  const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != fd) ::close(null);
  return std::make_unique<ClosedStream>();
}

}  // namespace

std::unique_ptr<text::Scratch> scratch_file() { return std::make_unique<ScratchFile>(); }

std::string system_words(long code) { return std::strerror(static_cast<int>(code)); }

// Braces evaluate left to right, so 0 is filled before 1 and 2 are looked at.
StandardStreams standard_streams() { return {standard<Input>(0), standard<Output>(1), standard<Output>(2)}; }

std::variant<std::unique_ptr<Input>, IoError> open_file(const std::string& name) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return system_error(errno);
  // The stream owns fd from here on, so the directory return below closes it too.
  auto stream = std::make_unique<FdStream>(fd, true);
  struct stat status {};
  // Opening a directory read-only succeeds on POSIX, so it has to be caught here and not at the
  // first read.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return IoError{Reason::is_directory, EISDIR};
  return stream;
}

}  // namespace zelvo::cli
