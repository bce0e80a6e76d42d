#pragma once

#include <string>
#include <string_view>

#include "zelvo/lists/vocabulary.hpp"
#include "zelvo/messages/language.hpp"

// The vocabulary of list headers in words, for messages, --help and the
// documents made from it.
namespace zelvo::messages {

// "接收频率", "发射频率", "频率", "双工", "偏移", in language.
std::string_view role_name(Language language, lists::ColumnRole role);

// How the values of a duplex column are read, "off" as off: for a message
// that lists exactly the words read.
std::string duplex_values_text(Language language, lists::Duplex off);

// The columns a list is read by, in one paragraph.
std::string columns_read_text(Language language);

}  // namespace zelvo::messages
