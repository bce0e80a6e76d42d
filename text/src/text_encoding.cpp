#include "zelvo/text/text_encoding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zelvo::text {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Writes the UTF-16 form of c at out, returns the place after it.
char16_t* put_utf16(char16_t* out, char32_t c) {
  if (c < 0x10000) {
    *out++ = static_cast<char16_t>(c);
    return out;
  }
  c -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return out;
}

// Writes the UTF-8 form of c at out, returns the place after it; a
// surrogate or a value past U+10FFFF is written as U+FFFD.
char* put_utf8(char* out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement;
  const auto put = [&](char32_t byte) { *out++ = static_cast<char>(static_cast<unsigned char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

bool is_continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

namespace {

// One UTF-8 sequence read: its code point, or nothing when it is
// ill-formed; cut when the text ends inside a sequence that was well-formed
// so far, which more bytes could complete.
struct Read {
  std::optional<char32_t> c;
  bool cut = false;
};

// The one reading of UTF-8 that every conversion and stream uses. The
// sequence at text[i] is taken whole when it is well-formed; otherwise i
// is moved past its maximal subpart (at least one byte), which stands for
// one U+FFFD.
Read read_utf8(std::string_view text, std::size_t& i, Surrogates surrogates) {
  const auto lead = static_cast<std::uint8_t>(text[i++]);
  if (lead < 0x80) return {lead};
  // Length of the sequence and the range its second byte must lie in
  // (which rules out overlong forms, surrogates and values past U+10FFFF).
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED && surrogates == Surrogates::ill_formed) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {  // a continuation byte or a byte that never starts a sequence
    return {};
  }
  for (std::size_t taken = 1; taken < length; ++taken) {
    if (i >= text.size()) return {std::nullopt, true};
    const auto b = static_cast<std::uint8_t>(text[i]);
    const bool fits = taken == 1 ? (b >= low && b <= high) : is_continuation(b);
    if (!fits) return {};
    c = (c << 6) | (b & 0x3Fu);
    ++i;
  }
  return {c};
}

}  // namespace

std::optional<char32_t> next_utf8(std::string_view text, std::size_t& i, Surrogates surrogates) {
  return read_utf8(text, i, surrogates).c;
}

std::u16string utf16_from_utf8(std::string_view text) {
  // No byte gives more than one UTF-16 unit (four give two), so the text is
  // written in place and cut to length at the end.
  std::u16string out(text.size(), u'\0');
  char16_t* const begin = out.data();
  char16_t* put = begin;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      *put++ = lead;
      ++i;
      continue;
    }
    put = put_utf16(put, next_utf8(text, i).value_or(replacement));
  }
  out.resize(static_cast<std::size_t>(put - begin));
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, put_utf8(bytes, c));
}

std::string utf8_from_utf16(std::u16string_view text) {
  // Codes and most texts are ASCII: a byte for each unit.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(), [](char16_t c) { return static_cast<char>(c); });
    return out;
  }
  // No unit gives more than three bytes (a pair gives four), so the text is
  // written in place and cut to length at the end.
  std::string out(3 * text.size(), '\0');
  char* const begin = out.data();
  char* put = begin;
  for (std::size_t i = 0; i < text.size();) put = put_utf8(put, next_code_point(text, i));
  out.resize(static_cast<std::size_t>(put - begin));
  return out;
}

namespace {

// The generalized UTF-8 form of a surrogate, as WTF-8 writes it.
void append_surrogate(std::string& out, char16_t unit) {
  out += static_cast<char>(0xE0 | (unit >> 12));
  out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (unit & 0x3F));
}

}  // namespace

std::optional<Utf16Order> MarkedInput::utf16_order() {
  while (kept_ < 2 && !error_) {
    const std::variant<std::size_t, IoError> got = in_.read(std::span(first_).subspan(kept_));
    if (const auto* error = std::get_if<IoError>(&got)) {
      error_ = *error;
    } else if (std::get<std::size_t>(got) == 0) {
      break;
    } else {
      kept_ += std::get<std::size_t>(got);
    }
  }
  if (kept_ < 2) return std::nullopt;
  const std::string_view mark(first_, 2);
  std::optional<Utf16Order> order;
  if (mark == "\xFF\xFE") order = Utf16Order::little;
  if (mark == "\xFE\xFF") order = Utf16Order::big;
  if (order) kept_ = 0;
  return order;
}

std::variant<std::size_t, IoError> MarkedInput::read(std::span<char> buffer) {
  if (from_ < kept_) {
    const std::size_t count = std::min(buffer.size(), kept_ - from_);
    std::copy_n(first_ + from_, count, buffer.data());
    from_ += count;
    return count;
  }
  if (error_) return *error_;
  return in_.read(buffer);
}

void Utf16Input::take(char16_t unit) {
  if (unit == u'\r' || (unit == u'\n' && !after_cr_)) ++line_ends_;
  after_cr_ = unit == u'\r';
  // A high surrogate waits for the unit after it, which the next read may
  // bring; the pair is then read as any text's is.
  const char16_t units[2] = {high_.value_or(u'\0'), unit};
  const std::u16string_view text = high_ ? std::u16string_view(units, 2) : std::u16string_view(units + 1, 1);
  high_.reset();
  for (std::size_t i = 0; i < text.size();) {
    if (i + 1 == text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF) {
      high_ = text[i];
      return;
    }
    const char32_t c = next_code_point(text, i);
    if (c >= 0xD800 && c <= 0xDFFF) {
      append_surrogate(ready_, static_cast<char16_t>(c));
    } else {
      append_utf8(ready_, c);
    }
  }
}

std::variant<std::size_t, IoError> Utf16Input::read(std::span<char> buffer) {
  while (next_ == ready_.size()) {
    if (ended_) return std::size_t{0};
    ready_.clear();
    next_ = 0;
    const std::variant<std::size_t, IoError> got = in_.read(raw_);
    if (const auto* error = std::get_if<IoError>(&got)) return *error;
    const std::size_t count = std::get<std::size_t>(got);
    if (count == 0) {
      ended_ = true;
      if (high_) append_surrogate(ready_, *high_);
      high_.reset();
      continue;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!odd_) {
        odd_ = raw_[i];
        continue;
      }
      const auto first = static_cast<unsigned char>(*odd_);
      const auto second = static_cast<unsigned char>(raw_[i]);
      odd_.reset();
      take(static_cast<char16_t>(order_ == Utf16Order::little ? first | (second << 8) : (first << 8) | second));
    }
  }
  const std::size_t count = std::min(buffer.size(), ready_.size() - next_);
  std::copy_n(ready_.data() + next_, count, buffer.data());
  next_ += count;
  return count;
}

void Utf16Output::put(char16_t unit) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  units_ += order_ == Utf16Order::little ? low : high;
  units_ += order_ == Utf16Order::little ? high : low;
}

void Utf16Output::put_code_point(char32_t c) {
  char16_t units[2];
  const char16_t* const end = put_utf16(units, c);
  for (const char16_t* unit = units; unit != end; ++unit) put(*unit);
}

std::optional<IoError> Utf16Output::write(std::string_view data) {
  units_.clear();
  if (!marked_) {
    marked_ = true;
    put(0xFEFF);
  }
  // A sequence cut off by the last write is completed from this one.
  std::string joined;
  if (!partial_.empty()) {
    joined = partial_ + std::string(data);
    partial_.clear();
    data = joined;
  }
  // Surrogates read as themselves: a lone unit read by Utf16Input comes
  // back as that unit.
  for (std::size_t i = 0; i < data.size();) {
    const std::size_t start = i;
    const Read read = read_utf8(data, i, Surrogates::kept);
    if (read.cut) {
      partial_ = std::string(data.substr(start));
      break;
    }
    put_code_point(read.c.value_or(replacement));
  }
  out_.put(units_);
  return out_.error();
}

void Utf16Output::finish() {
  if (partial_.empty()) return;
  partial_.clear();
  units_.clear();
  put(0xFFFD);
  out_.put(units_);
}

}  // namespace zelvo::text
