#include "step_codes.hpp"

namespace zelvo::cli {

std::optional<AsciiCode> StepCodes::first_code(std::string_view entry, Kind kind, std::optional<std::size_t> slot) {
  const std::optional<Encoded> encoding = encode(entry, kind);
  refused_.reset();
  if (!encoding) return std::nullopt;
  if (encoding->refusal) {
    refused_ = encoding;
    return std::nullopt;
  }
  const AsciiCode bytes = ascii_code(encoding->code);
  if (slot) codes_[*slot] = bytes;
  return bytes;
}

}  // namespace zelvo::cli
