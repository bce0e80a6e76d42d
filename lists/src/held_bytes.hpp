#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/text/byte_streams.hpp"

namespace zelvo::lists {

// A row's bytes held until they can be written: in memory up to a limit,
// past it in scratch, so that a cell of any length costs no more memory
// than the limit. Offsets count every byte held, wherever it is kept.
class HeldBytes {
 public:
  HeldBytes(text::Scratch& scratch, std::size_t limit) : scratch_(scratch), limit_(limit), room_(limit) {}

  // Whether size more bytes still go in memory: none do once some went
  // to scratch, since what is held is then past the limit.
  bool fits(std::size_t size) const { return memory_.size() + size <= room_; }
  // For bytes that fit.
  void keep(std::string_view data) { memory_.append(data); }
  // For any bytes: in memory while they fit, then in scratch, in order.
  void append(std::string_view data);
  std::uint64_t size() const { return memory_.size() + spilled_; }
  // Writes the bytes held from begin to end.
  void put(std::uint64_t begin, std::uint64_t end, text::Writer& out);
  void clear() {
    memory_.clear();
    if (spilled_ != 0) [[unlikely]]
      clear_scratch();
  }
  // Why scratch refused bytes, once it has: those held after are lost.
  const std::optional<text::IoError>& fault() const { return fault_; }

 private:
  void clear_scratch();

  text::Scratch& scratch_;
  std::size_t limit_;
  std::size_t room_;  // limit_, or 0 once bytes went to scratch, so that later ones follow them
  std::string memory_;
  std::uint64_t spilled_ = 0;  // bytes in scratch, after those in memory
  std::vector<char> block_;  // scratch's bytes on their way out
  std::optional<text::IoError> fault_;
};

}  // namespace zelvo::lists
