#include "held_bytes.hpp"

#include <algorithm>
#include <span>

namespace zelvo::lists {

void HeldBytes::append(std::string_view data) {
  if (fits(data.size())) {
    keep(data);
    return;
  }
  if (fault_) return;
  // Bytes go to scratch once a piece does not fit, and all later pieces
  // after them, so that the two parts keep the bytes in order.
  room_ = 0;
  fault_ = scratch_.append(data);
  spilled_ += data.size();
}

void HeldBytes::put(std::uint64_t begin, std::uint64_t end, text::Writer& out) {
  const std::uint64_t in_memory = memory_.size();
  if (begin < in_memory) {
    const std::uint64_t until = std::min(end, in_memory);
    out.put(std::string_view(memory_).substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(until - begin)));
    begin = until;
  }
  if (begin >= end || fault_) return;
  constexpr std::size_t block = std::size_t{1} << 16;
  block_.resize(block);
  while (begin < end && !out.failed()) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(block, end - begin));
    fault_ = scratch_.read_at(begin - in_memory, std::span(block_).first(count));
    if (fault_) return;
    out.put(std::string_view(block_.data(), count));
    begin += count;
  }
}

void HeldBytes::clear_scratch() {
  scratch_.clear();
  spilled_ = 0;
  room_ = limit_;
}

}  // namespace zelvo::lists
