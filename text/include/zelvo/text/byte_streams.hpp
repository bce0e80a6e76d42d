#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Bytes in and out through interfaces that know nothing of the system, and
// what went wrong when the system refused them. Lists are read and written
// through these rather than iostreams: a fault is a value to report, never
// an exception, and a failed write stops writing. The system's own streams
// and files are io's.
namespace zelvo::text {

struct IoError {
  enum class Reason {
    not_open,       // the stream was never opened (a closed standard stream)
    not_found,      // no such file
    no_permission,  // the system refuses access
    is_directory,   // a directory where a file was wanted
    device_error,   // the device reported a read or write error
    disk_full,      // no room left
    pipe_closed,    // whoever read the output has gone
    other,          // anything else: code says which
  };
  Reason reason = Reason::other;
  long code = 0;  // the system's number for it (errno, or a Windows error)
};

class Input {
 public:
  virtual ~Input() = default;
  // Reads what is ready, at most buffer.size() bytes, waiting for at least
  // one; 0 at the end of the input. After an error it keeps reporting it.
  virtual std::variant<std::size_t, IoError> read(std::span<char> buffer) = 0;
};

class Output {
 public:
  virtual ~Output() = default;
  // Writes all of data, or says why not.
  virtual std::optional<IoError> write(std::string_view data) = 0;
};

// Text kept in memory, for what must be held back before it is written.
class TextOutput final : public Output {
 public:
  std::optional<IoError> write(std::string_view data) override {
    text.append(data);
    return std::nullopt;
  }
  std::string text;
};

// Bytes put aside to be read back later, where holding them in memory
// could cost as much memory as there are bytes: the command line keeps
// them in a temporary file, others in memory.
class Scratch {
 public:
  virtual ~Scratch() = default;
  // Puts data after what is kept, or says why not.
  virtual std::optional<IoError> append(std::string_view data) = 0;
  // Reads buffer.size() kept bytes from offset on; they must all be kept.
  virtual std::optional<IoError> read_at(std::uint64_t offset, std::span<char> buffer) = 0;
  // Forgets what is kept: the next append is read back from offset 0.
  virtual void clear() = 0;
};

// Scratch in memory.
class TextScratch final : public Scratch {
 public:
  std::optional<IoError> append(std::string_view data) override {
    text_.append(data);
    return std::nullopt;
  }
  std::optional<IoError> read_at(std::uint64_t offset, std::span<char> buffer) override {
    std::copy_n(text_.data() + offset, buffer.size(), buffer.data());
    return std::nullopt;
  }
  void clear() override { text_.clear(); }

 private:
  std::string text_;
};

// A text as input, handed over at most `chunk` bytes a read.
class TextInput final : public Input {
 public:
  explicit TextInput(std::string text, std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : text_(std::move(text)), chunk_(chunk) {}
  std::variant<std::size_t, IoError> read(std::span<char> buffer) override {
    const std::size_t count = std::min({buffer.size(), chunk_, text_.size() - next_});
    std::copy_n(text_.data() + next_, count, buffer.data());
    next_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// An input that can be read again from its start: it keeps what it hands
// over until told to keep no more, and then hands over the rest of what it
// kept before reading on.
class ReplayInput final : public Input {
 public:
  explicit ReplayInput(Input& in) : in_(in) {}
  std::variant<std::size_t, IoError> read(std::span<char> buffer) override {
    if (next_ < kept_.size()) {
      const std::size_t count = std::min(buffer.size(), kept_.size() - next_);
      std::copy_n(kept_.data() + next_, count, buffer.data());
      next_ += count;
      if (!keeping_ && next_ == kept_.size()) {
        kept_ = {};
        next_ = 0;
      }
      return count;
    }
    std::variant<std::size_t, IoError> got = in_.read(buffer);
    if (const auto* count = std::get_if<std::size_t>(&got); count != nullptr && keeping_) {
      kept_.insert(kept_.end(), buffer.data(), buffer.data() + *count);
      next_ = kept_.size();
    }
    return got;
  }
  void rewind() { next_ = 0; }
  void keep_no_more() {
    keeping_ = false;
    if (next_ == kept_.size()) {
      kept_ = {};
      next_ = 0;
    }
  }

 private:
  Input& in_;
  std::vector<char> kept_;
  std::size_t next_ = 0;
  bool keeping_ = true;
};

// Gathers small writes into large ones. After the first failed write it
// drops everything and keeps the error, so that work can stop early.
class Writer {
 public:
  explicit Writer(Output& out, std::size_t block = 1 << 16)
      : out_(out), buffer_(std::make_unique<char[]>(block)), capacity_(block) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { flush(); }

  void put(std::string_view data) {
    if (data.size() > capacity_ - size_) {
      flush();
      if (data.size() >= capacity_) {
        pass(data);
        return;
      }
    }
    std::copy_n(data.data(), data.size(), buffer_.get() + size_);
    size_ += data.size();
  }
  void put(char c) {
    if (size_ == capacity_) {
      flush();
      if (capacity_ == 0) {
        pass(std::string_view(&c, 1));
        return;
      }
    }
    buffer_[size_++] = c;
  }
  // Room for size bytes after what is gathered, to be filled and then kept
  // with used(size); nullptr when a block cannot hold that many.
  char* room(std::size_t size) {
    if (size > capacity_ - size_) {
      flush();
      if (size > capacity_) return nullptr;
    }
    return buffer_.get() + size_;
  }
  void used(std::size_t size) { size_ += size; }
  Writer& operator<<(std::string_view data) {
    put(data);
    return *this;
  }
  Writer& operator<<(char c) {
    put(c);
    return *this;
  }

  // Writes what is gathered; false once any write has failed.
  bool flush() {
    pass(std::string_view(buffer_.get(), size_));
    size_ = 0;
    return !error_;
  }
  bool failed() const { return error_.has_value(); }
  const std::optional<IoError>& error() const { return error_; }

 private:
  void pass(std::string_view data) {
    if (!error_ && !data.empty()) error_ = out_.write(data);
  }

  Output& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  std::optional<IoError> error_;
};

}  // namespace zelvo::text
