#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "io.hpp"
#include "zelvo/text/text_encoding.hpp"

// The tool's streams and files on Windows: handles, read and written by
// ReadFile and WriteFile, so that a broken pipe is seen as itself and not
// through the C runtime's errno.
namespace zelvo::cli {

using zelvo::text::Input;
using zelvo::text::IoError;
using zelvo::text::Output;

namespace {

using Reason = IoError::Reason;

// File names and the system's words cross as UTF-16 (wchar_t is a UTF-16
// unit on Windows), converted by the tool's own codec so that they read as
// every other text does: ill-formed sequences and lone surrogates become
// U+FFFD.
std::wstring wide_from_utf8(const std::string& text) {
  const std::u16string wide = zelvo::text::utf16_from_utf8(text);
  return {wide.begin(), wide.end()};
}

// Groups the system's codes under the reasons the messages know. The code is kept in each case,
// because for Reason::other the message shows the number itself.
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

// ReadFile and WriteFile count in a DWORD, which is narrower than a 64-bit size_t. Capping each
// call keeps the casts below from cutting a size short.
constexpr DWORD largest_call = 1u << 30;

class HandleStream final : public Input, public Output {
 public:
  HandleStream(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
  HandleStream(const HandleStream&) = delete;
  HandleStream& operator=(const HandleStream&) = delete;
  ~HandleStream() override {
    if (owned_) CloseHandle(handle_);
  }

  // One call reads at most one block and may return less than the buffer holds; 0 bytes means the
  // end of the input.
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

  // Returns nothing once all the data is written. Each pass drops the part that was taken, so
  // after an error some of the data may already be out.
  std::optional<IoError> write(std::string_view data) override {
    while (!data.empty()) {
      DWORD put = 0;
      const DWORD want = data.size() < largest_call ? static_cast<DWORD>(data.size()) : largest_call;
      if (!WriteFile(handle_, data.data(), want, &put, nullptr)) return system_error(GetLastError());
      // A call that succeeds but takes nothing would repeat forever, so it counts as a write
      // fault.
      if (put == 0) return system_error(ERROR_WRITE_FAULT);
      data.remove_prefix(put);
    }
    return std::nullopt;
  }

 private:
  HANDLE handle_;
  bool owned_;
};

// Made in the user's temporary folder, deleted by the system when its
// handle closes however the tool ends; read and written at offsets.
class ScratchFile final : public text::Scratch {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  std::optional<IoError> append(std::string_view data) override {
    if (handle_ == INVALID_HANDLE_VALUE) {
      if (std::optional<IoError> error = open()) return error;
    }
    while (!data.empty()) {
      OVERLAPPED at = placed(size_);
      DWORD put = 0;
      const DWORD want = data.size() < largest_call ? static_cast<DWORD>(data.size()) : largest_call;
      if (!WriteFile(handle_, data.data(), want, &put, &at)) return system_error(GetLastError());
      if (put == 0) return system_error(ERROR_WRITE_FAULT);
      data.remove_prefix(put);
      size_ += put;
    }
    return std::nullopt;
  }

  std::optional<IoError> read_at(std::uint64_t offset, std::span<char> buffer) override {
    while (!buffer.empty()) {
      OVERLAPPED at = placed(offset);
      DWORD got = 0;
      const DWORD want = buffer.size() < largest_call ? static_cast<DWORD>(buffer.size()) : largest_call;
      if (!ReadFile(handle_, buffer.data(), want, &got, &at)) return system_error(GetLastError());
      // The file is shorter than what was put in it: someone cut it.
      if (got == 0) return system_error(ERROR_HANDLE_EOF);
      buffer = buffer.subspan(got);
      offset += got;
    }
    return std::nullopt;
  }

  void clear() override { size_ = 0; }

 private:
  static OVERLAPPED placed(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
  }

  std::optional<IoError> open() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return system_error(GetLastError());
    if (GetTempFileNameW(folder, L"zel", 0, name) == 0) return system_error(GetLastError());
    handle_ = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      DeleteFileW(name);
      return system_error(code);
    }
    return std::nullopt;
  }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::uint64_t size_ = 0;
};

template <typename Stream>
std::unique_ptr<Stream> standard(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  // GetStdHandle gives null when the process has no such stream and INVALID_HANDLE_VALUE when the
  // call fails; both become a ClosedStream, whose reads and writes report not_open.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::make_unique<ClosedStream>();
  return std::make_unique<HandleStream>(handle, false);
}

}  // namespace

std::unique_ptr<text::Scratch> scratch_file() { return std::make_unique<ScratchFile>(); }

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
  return zelvo::text::utf8_from_utf16(words);
}

StandardStreams standard_streams() {
  return {standard<Input>(STD_INPUT_HANDLE), standard<Output>(STD_OUTPUT_HANDLE), standard<Output>(STD_ERROR_HANDLE)};
}

std::variant<std::unique_ptr<Input>, IoError> open_file(const std::string& name) {
  const std::wstring wide = wide_from_utf8(name);
  // Attributes are checked before opening because CreateFileW, without backup semantics, refuses a
  // directory with an access error, which would read as a missing permission.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return system_error(GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return IoError{Reason::is_directory, 0};
  // The share flags let other programs keep the file open for writing, or rename or delete it,
  // while it is being read.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return system_error(GetLastError());
  return std::make_unique<HandleStream>(handle, true);
}

}  // namespace zelvo::cli
