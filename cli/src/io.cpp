#include "io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <windows.h>

#include "text_encoding.hpp"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelvo::cli {

// The tool's streams and files on the system it runs on: POSIX file
// descriptors, or Windows handles (ReadFile and WriteFile, so that a broken
// pipe is seen as itself and not through the C runtime's errno).
namespace {

using Reason = IoError::Reason;

// A standard stream that was closed when the tool started.
class ClosedStream final : public Input, public Output {
 public:
  std::variant<std::size_t, IoError> read(std::span<char>) override { return IoError{Reason::not_open, 0}; }
  std::optional<IoError> write(std::string_view) override { return IoError{Reason::not_open, 0}; }
};

#ifdef _WIN32

IoError system_error(DWORD code) {
  switch (code) {
    case ERROR_INVALID_HANDLE:
      return {Reason::not_open, static_cast<long>(code)};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return {Reason::not_found, static_cast<long>(code)};
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {Reason::no_permission, static_cast<long>(code)};
    case ERROR_DIRECTORY:
      return {Reason::is_directory, static_cast<long>(code)};
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
      return {Reason::device_error, static_cast<long>(code)};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {Reason::disk_full, static_cast<long>(code)};
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
      return {Reason::pipe_closed, static_cast<long>(code)};
    default:
      return {Reason::other, static_cast<long>(code)};
  }
}

constexpr DWORD largest_call = 1u << 30;

class HandleStream final : public Input, public Output {
 public:
  HandleStream(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
  HandleStream(const HandleStream&) = delete;
  HandleStream& operator=(const HandleStream&) = delete;
  ~HandleStream() override {
    if (owned_) CloseHandle(handle_);
  }

  std::variant<std::size_t, IoError> read(std::span<char> buffer) override {
    DWORD got = 0;
    const DWORD want = buffer.size() < largest_call ? static_cast<DWORD>(buffer.size()) : largest_call;
    if (ReadFile(handle_, buffer.data(), want, &got, nullptr)) return std::size_t{got};
    const DWORD code = GetLastError();
    // The writing end of a pipe closed, or a file's end: the input ends.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED || code == ERROR_HANDLE_EOF) {
      return std::size_t{0};
    }
    return system_error(code);
  }

  std::optional<IoError> write(std::string_view data) override {
    while (!data.empty()) {
      DWORD put = 0;
      const DWORD want = data.size() < largest_call ? static_cast<DWORD>(data.size()) : largest_call;
      if (!WriteFile(handle_, data.data(), want, &put, nullptr)) return system_error(GetLastError());
      if (put == 0) return system_error(ERROR_WRITE_FAULT);
      data.remove_prefix(put);
    }
    return std::nullopt;
  }

 private:
  HANDLE handle_;
  bool owned_;
};

template <typename Stream>
std::unique_ptr<Stream> standard(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::make_unique<ClosedStream>();
  return std::make_unique<HandleStream>(handle, false);
}

}  // namespace

std::string system_words(long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string words(text, text + length);
  LocalFree(text);
  // The text ends in a full stop and a line end; the message goes on.
  while (!words.empty() && (words.back() == u'\r' || words.back() == u'\n' || words.back() == u'.' ||
                            words.back() == u'\u3002' || words.back() == u' '))
    words.pop_back();
  return utf8_from_utf16(words);
}

StandardStreams standard_streams() {
  return {standard<Input>(STD_INPUT_HANDLE), standard<Output>(STD_OUTPUT_HANDLE), standard<Output>(STD_ERROR_HANDLE)};
}

std::variant<std::unique_ptr<Input>, IoError> open_file(const std::string& name) {
  const std::u16string units = utf16_from_utf8(name);
  const std::wstring wide(units.begin(), units.end());
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return system_error(GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return IoError{Reason::is_directory, 0};
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return system_error(GetLastError());
  return std::make_unique<HandleStream>(handle, true);
}

#else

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
      data.remove_prefix(static_cast<std::size_t>(put));
    }
    return std::nullopt;
  }

 private:
  int fd_;
  bool owned_;
};

// A standard stream closed at start stays closed for the tool, and its
// number is taken by /dev/null so that no file opened later lands on it.
template <typename Stream>
std::unique_ptr<Stream> standard(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return std::make_unique<FdStream>(fd, false);
  const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != fd) ::close(null);
  return std::make_unique<ClosedStream>();
}

}  // namespace

std::string system_words(long code) { return std::strerror(static_cast<int>(code)); }

StandardStreams standard_streams() { return {standard<Input>(0), standard<Output>(1), standard<Output>(2)}; }

std::variant<std::unique_ptr<Input>, IoError> open_file(const std::string& name) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return system_error(errno);
  auto stream = std::make_unique<FdStream>(fd, true);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return IoError{Reason::is_directory, EISDIR};
  return stream;
}

#endif

}  // namespace zelvo::cli
