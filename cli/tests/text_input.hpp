#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "io.hpp"

// A text as the tool's input, handed over at most `chunk` bytes a read (one
// at a time is what a pipe fed slowly gives).
class TextInput final : public zelvo::cli::Input {
 public:
  explicit TextInput(std::string text, std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : text_(std::move(text)), chunk_(chunk) {}

  std::variant<std::size_t, zelvo::cli::IoError> read(std::span<char> buffer) override {
    const std::size_t count = std::min({buffer.size(), chunk_, text_.size() - next_});
    std::memcpy(buffer.data(), text_.data() + next_, count);
    next_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};
