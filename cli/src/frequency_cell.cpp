#include "frequency_cell.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvo::cli {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

MhzReading read_mhz(std::string_view text) {
  using Outcome = MhzReading::Outcome;
  text = trim_blanks(text);
  if (text.empty()) return {Outcome::empty};

  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return {Outcome::not_a_number};
  for (const std::string_view part : {whole, fraction}) {
    for (const char c : part) {
      if (!is_digit(c)) return {Outcome::not_a_number};
    }
  }

  std::int64_t hertz = 0;
  int significant = 0;
  for (const char c : whole) {
    if (significant == 0 && c == '0') continue;
    if (++significant > max_mhz_digits) return {Outcome::too_large};
    hertz = hertz * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const int digit = fraction[i] - '0';
    if (i < max_mhz_decimals) {
      hertz = hertz * 10 + digit;
    } else if (digit != 0) {
      return {Outcome::too_precise};
    }
  }
  for (std::size_t i = fraction.size(); i < max_mhz_decimals; ++i) hertz *= 10;
  return {Outcome::hertz, hertz};
}

std::string khz_text(std::int64_t hertz) {
  std::string text = hertz < 0 ? "-" : "";
  // Negated as unsigned so that no value can overflow.
  const std::uint64_t magnitude = hertz < 0 ? 0 - static_cast<std::uint64_t>(hertz) : static_cast<std::uint64_t>(hertz);
  text += std::to_string(magnitude / 1000);
  std::uint64_t rest = magnitude % 1000;
  if (rest != 0) {
    std::string decimals = std::to_string(rest);
    decimals.insert(0, 3 - decimals.size(), '0');
    while (decimals.back() == '0') decimals.pop_back();
    text += '.';
    text += decimals;
  }
  return text;
}

std::optional<Duplex> read_duplex(std::string_view text) {
  std::string lower(trim_blanks(text));
  for (char& c : lower) c = ascii_lower(c);
  if (lower.empty()) return Duplex::same;
  if (lower == "+") return Duplex::plus;
  if (lower == "-") return Duplex::minus;
  if (lower == "split") return Duplex::split;
  if (lower == "off") return Duplex::off;
  return std::nullopt;
}

bool uses_receive(Duplex duplex) { return duplex == Duplex::same || duplex == Duplex::plus || duplex == Duplex::minus; }

bool uses_offset(Duplex duplex) { return duplex == Duplex::plus || duplex == Duplex::minus || duplex == Duplex::split; }

// The result is negative when a minus offset exceeds the receive frequency.
std::int64_t transmit_hertz(Duplex duplex, std::int64_t receive_hertz, std::int64_t offset_hertz) {
  switch (duplex) {
    case Duplex::plus:
      return receive_hertz + offset_hertz;
    case Duplex::minus:
      return receive_hertz - offset_hertz;
    case Duplex::split:
      return offset_hertz;
    case Duplex::same:
    case Duplex::off:
      break;
  }
  return receive_hertz;
}

}  // namespace zelvo::cli
