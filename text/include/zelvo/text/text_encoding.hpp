#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zelvo/code_points.hpp"
#include "zelvo/text/byte_streams.hpp"

// Text encodings: UTF-8 to and from the library's UTF-16, and the streams
// for lists saved as UTF-16.
namespace zelvo::text {

// Text crosses into the library as UTF-16 and comes back out as UTF-8.
// Each ill-formed UTF-8 sequence (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a cut-off sequence) becomes one U+FFFD
// per maximal subpart, as Unicode recommends.
std::u16string utf16_from_utf8(std::string_view text);

// Whether a surrogate's three-byte form (ED A0 80 to ED BF BF) is
// ill-formed, as in UTF-8, or read as the surrogate, as WTF-8 has it for
// the UTF-16 streams below.
enum class Surrogates { ill_formed, kept };

// The code point of the UTF-8 sequence at text[i], i moved past it; for an
// ill-formed one, nothing, i moved past its maximal subpart. i must be
// inside text. This is the one reading of UTF-8 everywhere.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& i,
                                  Surrogates surrogates = Surrogates::ill_formed);

// A lone surrogate becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// Appends the UTF-8 form of one code point; a surrogate or a value past
// U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

// Lists saved as UTF-16 are worked on as UTF-8 and written back as UTF-16.
// Every unit survives the round trip: a lone surrogate travels as its
// three-byte form (as WTF-8 has it), which is not well-formed UTF-8, so
// messages show it as bytes. An odd last byte is half a unit: it is not
// passed on, and the input says so.
enum class Utf16Order { little, big };

// An input whose first bytes can be looked at before it is read.
class MarkedInput final : public Input {
 public:
  explicit MarkedInput(Input& in) : in_(in) {}
  // The byte order of a UTF-16 mark at the start, taken off the input;
  // nothing (and the input as it was) when there is none.
  std::optional<Utf16Order> utf16_order();
  std::variant<std::size_t, IoError> read(std::span<char> buffer) override;

 private:
  Input& in_;
  char first_[2] = {};
  std::size_t kept_ = 0;  // bytes of first_ still to be read
  std::size_t from_ = 0;
  std::optional<IoError> error_;
};

class Utf16Input final : public Input {
 public:
  Utf16Input(Input& in, Utf16Order order) : in_(in), order_(order), raw_(1 << 15) {}
  std::variant<std::size_t, IoError> read(std::span<char> buffer) override;
  // Once the input has ended: whether it had an odd number of bytes, and
  // how many line ends (LF, CRLF or CR) came before.
  bool odd_byte() const { return ended_ && odd_.has_value(); }
  std::uint64_t line_ends() const { return line_ends_; }

 private:
  void take(char16_t unit);

  Input& in_;
  Utf16Order order_;
  std::vector<char> raw_;
  std::string ready_;
  std::size_t next_ = 0;
  std::optional<char> odd_;       // the first byte of a unit
  std::optional<char16_t> high_;  // a high surrogate waiting for its pair
  bool ended_ = false;
  std::uint64_t line_ends_ = 0;
  bool after_cr_ = false;
};

// Reads what is written by next_utf8's rule, surrogates kept; a sequence
// cut between two writes is read whole, as if written in one.
class Utf16Output final : public Output {
 public:
  Utf16Output(Writer& out, Utf16Order order) : out_(out), order_(order) {}
  std::optional<IoError> write(std::string_view data) override;
  // Writes what is left of a sequence cut off at the end: one U+FFFD.
  void finish();

 private:
  void put(char16_t unit);
  void put_code_point(char32_t c);

  Writer& out_;
  Utf16Order order_;
  bool marked_ = false;
  std::string partial_;  // the start of a sequence cut off by the last write
  std::string units_;
};

}  // namespace zelvo::text
