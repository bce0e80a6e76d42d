#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zelvo/encode.hpp"
#include "zelvo/frequency_code.hpp"
#include "zelvo/window/form.hpp"

// For the front ends' tests: every text a box of the form may have to
// show, made by the library itself rather than by the form's patterns, so
// that a test can look for the widest in the box's own font.
namespace zelvo::window::testing {

// An output box: every code of the band of its entry's kind, and the
// placeholder. An entry box: every digit, eight times over, and every
// channel of the band in full-width digits, as a Chinese input method types
// it.
inline std::vector<std::u16string> texts_a_box_may_show(const Control& box) {
  std::optional<Kind> kind;
  for (const CodedEntry& e : calculator_form().click.entries) {
    if (e.output == box.name) kind = e.kind;
  }
  std::vector<std::u16string> texts;
  if (kind) {
    texts.push_back(placeholder_code(*kind).units());
    for (int khz = band_low_khz; khz <= band_high_khz; khz += step_khz) {
      const std::string digits = std::to_string(khz);
      texts.push_back(frequency_code(std::u16string(digits.begin(), digits.end()), *kind));
    }
  } else {
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) texts.emplace_back(8, digit);
    for (int khz = band_low_khz; khz <= band_high_khz; khz += step_khz) {
      std::u16string full_width;
      for (const char digit : std::to_string(khz)) full_width += static_cast<char16_t>(u'\uFF10' + (digit - '0'));
      texts.push_back(full_width);
    }
  }
  return texts;
}

}  // namespace zelvo::window::testing
