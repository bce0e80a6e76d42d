#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zelvo/frequency_code.hpp"

// Reading a frequency code back: the kind and the frequency it stands for.
namespace zelvo {

// Why a text is not the code of an accepted frequency. Checks run in the
// order of the reasons, and the first that fails is reported.
struct CodeFault {
  enum class Reason {
    wrong_length,      // not 8 characters
    no_ff,             // does not start with "FF"
    bad_kind_digit,    // 4th character neither "5" nor "6"
    seventh_not_zero,  // 7th character not "0"
    placeholder,       // "FF*5**0*" or "FF*6**0*": a refused entry, no frequency
    not_hexadecimal,   // a digit place (3, 5, 6, 8) holds no hexadecimal digit
    outside_band,      // the step count stands for a frequency outside the band
  };
  Reason reason = Reason::wrong_length;
  std::size_t length = 0;    // characters (code points) in the text, blanks around left out
  std::size_t position = 0;  // 1-based place of the offending character in the text as given
  char32_t character = 0;    // that character as given (a lone surrogate as itself)
};

struct Decoding {
  Kind kind = Kind::receive;  // meaningful once the kind digit has passed
  std::int32_t steps = 0;     // 25 kHz steps in the code (outside_band too)
  std::int32_t frequency_khz = 0;  // what they stand for (outside_band too)
  std::optional<CodeFault> fault;  // empty for the code of an accepted frequency
};

// Reads a code as an entry is read: blanks around it (zelvo::is_blank) are
// passed over, full-width forms (zelvo::fold_full_width) count as their
// ASCII forms, and "F" and the hexadecimal digits may be lower case. A
// blank inside the code is a character of it.
Decoding decode(std::u16string_view code);

}  // namespace zelvo
