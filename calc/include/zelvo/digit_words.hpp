#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Four units of a text tested and read at once, as one word that holds them
// in text order, first unit lowest: 64 bits for UTF-16 units, 32 for bytes.
// An entry's digits take most of its reading, and nearly every entry is
// digits alone.
namespace zelvo {

template <typename Unit>
struct DigitWords {
  using Word = std::conditional_t<sizeof(Unit) == 2, std::uint64_t, std::uint32_t>;
  static constexpr unsigned lane_bits = 8 * sizeof(Unit);
  static constexpr Word lane_max = (Word{1} << lane_bits) - 1;
  static constexpr Word lanes = static_cast<Word>(~Word{0}) / lane_max;  // a 1 in each lane
  // Only there does a word hold its units in text order.
  static constexpr bool in_text_order = std::endian::native == std::endian::little;

  // The four units from units[0] to units[3].
  static Word at(const Unit* units) {
    Word word;
    std::memcpy(&word, units, sizeof word);
    return word;
  }

  // Each unit less '0': the digit values, where the units are digits.
  static constexpr Word values(Word units) { return units - lanes * 0x30; }

  // Nonzero when a unit is not an ASCII digit. A unit is a digit when it
  // less 0x30 and it plus 0x46 are both below 0x80. A lane borrows or
  // carries into the lane above only when it fails itself, so the lowest
  // failing lane always shows.
  static constexpr Word non_digits(Word units) {
    return (values(units) | (units + lanes * 0x46)) & lanes * (lane_max & ~Word{0x7F});
  }

  // 10^k in lane k, for the last count lanes.
  static constexpr Word powers_of_ten(std::size_t count) {
    Word powers = 0;
    for (std::size_t k = 0, power = 1; k < count; ++k, power *= 10) powers |= static_cast<Word>(power) << (lane_bits * k);
    return powers;
  }
  // What count nines write.
  static constexpr std::size_t largest_value(std::size_t count) {
    std::size_t largest = 0;
    for (std::size_t k = 0; k < count; ++k) largest = largest * 10 + 9;
    return largest;
  }

  // The number the last count digit values of a word write, the first of
  // them most significant: one multiplication gathers them, each times its
  // power of ten, in the top lane, and no lane below carries into it.
  template <std::size_t count>
  static constexpr std::uint32_t value_of_last(Word values) {
    static_assert(count >= 1 && count <= 4);
    static_assert(largest_value(count) <= lane_max, "the value must fit in a lane");
    return static_cast<std::uint32_t>((values * powers_of_ten(count)) >> (lane_bits * 3));
  }

  // The number the four digit values d0 (first) to d3 write.
  static constexpr std::uint32_t value_of_four(Word values) {
    if constexpr (lane_bits == 16) {
      return value_of_last<4>(values);
    } else {
      // A byte holds no more than two digits' value: the first pair moved
      // up to the last two lanes, and the last pair.
      return value_of_last<2>(values << 2 * lane_bits) * 100 + value_of_last<2>(values);
    }
  }
};

// Whether text is exactly six ASCII digits, as nearly every entry is
// ("430000"), and if so the number they write into number: for UTF-16
// units and for bytes alike. A flag and an out value rather than an
// optional: the optional's flag went through memory on every entry. The two
// words overlap in the middle two units, so no unit past the text is read.
template <typename Unit>
  requires(sizeof(Unit) <= 2)
inline bool read_six_digits(std::basic_string_view<Unit> text, std::uint32_t& number) {
  using Words = DigitWords<Unit>;
  if (!Words::in_text_order || text.size() != 6) return false;
  const typename Words::Word first = Words::at(text.data()), last = Words::at(text.data() + 2);
  if ((Words::non_digits(first) | Words::non_digits(last)) != 0) return false;
  number = Words::value_of_four(Words::values(first)) * 100 + Words::template value_of_last<2>(Words::values(last));
  return true;
}

}  // namespace zelvo
