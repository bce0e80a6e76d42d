#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the module hands the page for a list or for codes read back: texts
// the page reads by part and then frees (zelvo_texts_part, zelvo_texts_free).
namespace zelvo::web {

struct PageTexts {
  std::array<std::string, 5> parts;  // a list: output, table, problems, columns, summary
  std::int32_t status = 0;           // 0 all well, 1 some rows or codes not, 2 refused whole
};

// "LENGTH:BYTES", so that no byte of a text can be mistaken for a boundary.
inline void put_netstring(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

}  // namespace zelvo::web
