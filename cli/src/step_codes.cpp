/*
 * Answers a lookup miss by calling encode, and keeps an accepted code in the entry's slot, or in
 * other_ when it has none.
 */
#include "step_codes.hpp"

namespace zelvo::cli {

const AsciiCode* StepCodes::first_code(std::string_view entry, Kind kind, std::size_t slot) {
  const std::optional<Encoded> encoding = encode(entry, kind);
  refused_.reset();
  if (!encoding) return nullptr;
  if (encoding->refusal) {
    refused_ = encoding;
    return nullptr;
  }
  AsciiCode& kept = slot != no_slot ? codes_[slot] : other_;
  kept = ascii_code(encoding->code);
  return &kept;
}

}  // namespace zelvo::cli
