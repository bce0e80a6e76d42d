/*
 * Reads a duplex cell into a Duplex, which then decides which frequencies count and how they give
 * the transmit frequency.
 */
#include "chirp.hpp"

#include <string>

#include "field_text.hpp"

namespace zelvo::cli {

std::optional<Duplex> read_duplex(std::string_view text) {
  std::string lower(trim_blanks(text));
  for (char& c : lower) c = ascii_lower(c);
  // A blank cell is a valid choice; only unknown text gives nullopt.
  if (lower.empty()) return Duplex::same;
  if (lower == "+") return Duplex::plus;
  if (lower == "-") return Duplex::minus;
  if (lower == "split") return Duplex::split;
  if (lower == "off") return Duplex::off;
  return std::nullopt;
}

bool uses_receive(Duplex duplex) {
  return duplex == Duplex::same || duplex == Duplex::plus || duplex == Duplex::minus;
}

bool uses_offset(Duplex duplex) {
  return duplex == Duplex::plus || duplex == Duplex::minus || duplex == Duplex::split;
}

std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz) {
  switch (duplex) {
    case Duplex::plus:
      return receive_hertz + offset_hertz;
    case Duplex::minus:
      // 145600000 with an offset of 600000 gives 145000000.
      return receive_hertz - offset_hertz;
    case Duplex::split:
      return offset_hertz;
    case Duplex::same:
    case Duplex::off:
      break;
  }
  // Off gets the receive frequency too, so callers must rule it out first.
  return receive_hertz;
}

}  // namespace zelvo::cli
