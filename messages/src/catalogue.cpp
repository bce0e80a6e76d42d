/*
 * Looks up a text in a compiled gettext image and puts values into the result. The Catalogue
 * constructor checks the header and both tables once, and find then relies on that for its binary
 * search, with entry checking each text's own bounds. words falls back to the Chinese it was
 * given, so a failed lookup still yields a text, and filled passes what words returns to
 * filled_values. Lookups copy nothing: the views returned point into the image or at the caller's
 * own text.
 */
#include "zelvo/messages/catalogue.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "english_catalogue.hpp"
#include "filled_text.hpp"

namespace zelvo::messages {

namespace {

// The MO form's header: magic, revision, count, the originals' and the
// translations' table offsets (then a hash table, not needed to find a
// text by binary search).
constexpr std::size_t header_size = 20;
constexpr std::uint32_t magic = 0x950412DE;
constexpr std::uint32_t swapped_magic = 0xDE120495;
constexpr std::size_t entry_size = 8;  // a length and an offset

// The most significant byte is taken first: at + 3 down to at for little-endian, at up to at + 3
// for big-endian. The caller must know that four bytes lie at that offset.
std::uint32_t read_word(std::span<const unsigned char> bytes, std::size_t at, bool big_endian) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::uint32_t b = bytes[at + (big_endian ? k : 3 - k)];
    value = value << 8 | b;
  }
  return value;
}

}  // namespace

Catalogue::Catalogue(std::span<const unsigned char> mo) : mo_(mo) {
  if (mo.size() < header_size) return;
  // Read as little-endian whatever the file's order: bytes DE 12 04 95 give magic, while 95 04 12
  // DE give swapped_magic and so mark a big-endian file.
  const std::uint32_t first = read_word(mo, 0, false);
  if (first != magic && first != swapped_magic) return;
  big_endian_ = first == swapped_magic;
  // Major revisions 0 and 1 lay out the tables alike.
  if (word(4) >> 16 > 1) return;
  const std::uint64_t count = word(8);
  const std::uint64_t originals = word(12);
  const std::uint64_t translations = word(16);
  // Kept in 64 bits, since a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass the
  // check below.
  const std::uint64_t tables = count * entry_size;
  if (originals + tables > mo.size() || translations + tables > mo.size()) return;
  originals_ = static_cast<std::uint32_t>(originals);
  translations_ = static_cast<std::uint32_t>(translations);
  // Set only once every check has passed; an earlier return leaves it 0, so find never reads a
  // table.
  count_ = static_cast<std::uint32_t>(count);
}

std::uint32_t Catalogue::word(std::size_t at) const { return read_word(mo_, at, big_endian_); }

// Needs k below count_, which keeps both words inside the table the constructor checked.
Catalogue::Text Catalogue::entry(std::uint32_t table, std::uint32_t k) const {
  const std::size_t at = table + std::size_t{k} * entry_size;
  const std::uint64_t length = word(at);
  const std::uint64_t offset = word(at + 4);
  if (offset + length > mo_.size()) return {};
  return {std::string_view(reinterpret_cast<const char*>(mo_.data()) + offset, static_cast<std::size_t>(length)),
          true};
}

std::optional<std::string_view> Catalogue::find(std::string_view original) const {
  // msgfmt sorts the originals as strcmp does, by unsigned bytes, as
  // string_view compares.
  std::uint32_t low = 0;
  std::uint32_t high = count_;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const Text probe = entry(originals_, middle);
    // Without its text the probe gives no order, so neither half can be ruled out and the search
    // ends.
    if (!probe.whole) return std::nullopt;
    const int order = probe.text.compare(original);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle;
    } else {
      const Text translation = entry(translations_, middle);
      if (!translation.whole) return std::nullopt;
      return translation.text;
    }
  }
  return std::nullopt;
}

std::string_view words(Language language, std::string_view chinese) {
  // The empty original is the catalogue's own header, not a text.
  if (language == Language::chinese || chinese.empty()) return chinese;
  // The view outlives this temporary Catalogue because it points into the carried bytes.
  return Catalogue(english_catalogue()).find(chinese).value_or(chinese);
}

namespace {

class StringText {
 public:
  explicit StringText(std::string& out) : out_(out) {}
  void put(std::string_view part) { out_ += part; }

 private:
  std::string& out_;
};

}  // namespace

std::string filled_values(std::string_view pattern, std::span<const std::string_view> values) {
  std::string out;
  StringText text(out);
  put_pattern(text, pattern, [&](std::size_t index) {
    // A place with no value adds nothing: "{2}" with two values vanishes.
    if (index < values.size()) text.put(values[index]);
  });
  return out;
}

std::string filled(Language language, std::string_view chinese, std::initializer_list<std::string_view> values) {
  return filled_values(words(language, chinese), std::span<const std::string_view>(values.begin(), values.size()));
}

}  // namespace zelvo::messages
