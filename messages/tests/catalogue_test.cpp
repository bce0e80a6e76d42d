#include "zelvo/messages/catalogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "sample_catalogues.hpp"
#include "zelvo/messages/messages.hpp"

namespace {

using zelvo::messages::Catalogue;
using zelvo::messages::tests::sample_big_endian;
using zelvo::messages::tests::sample_little_endian;

struct Pair {
  std::string_view original;
  std::optional<std::string_view> translation;
};

// catalogue_sample.po's texts, and some it does not hold: before the
// first, between two, after the last, a prefix, a longer text.
const Pair sample[] = {
    {"接收频率", "receive frequency"},
    {"发射频率", "transmit frequency"},
    {"{0} {1} kHz 不在 {2}–{3} kHz 的频段内", "{0} {1} kHz is outside the {2}–{3} kHz band"},
    {"A", "the letter A"},
    {"AB", "two letters"},
    {"Ω", "ohm"},
    {"line one\nline two", "first line\nsecond line"},
    // msgfmt leaves an untranslated text out.
    {"未译", std::nullopt},
    {"", std::nullopt},
    {"0", std::nullopt},
    {"AA", std::nullopt},
    {"ABC", std::nullopt},
    {"B", std::nullopt},
    {"接收", std::nullopt},
    {"接收频率 ", std::nullopt},
    {"\xFF\xFF", std::nullopt},
    {"line one", std::nullopt},
};

// Seven texts and the header entry msgfmt always writes.
constexpr std::uint32_t sample_texts = 8;

std::optional<std::string_view> header_free(const Catalogue& catalogue, std::string_view original) {
  // The empty original is the catalogue's header, which is no text of ours.
  if (original.empty()) return std::nullopt;
  return catalogue.find(original);
}

TEST(Catalogue, FindsWhatMsgfmtWroteInEitherByteOrder) {
  for (const auto image : {sample_little_endian(), sample_big_endian()}) {
    const Catalogue catalogue(image);
    EXPECT_EQ(catalogue.size(), sample_texts);
    for (const Pair& pair : sample) EXPECT_EQ(header_free(catalogue, pair.original), pair.translation) << pair.original;
    // The header entry is there, as gettext keeps it.
    ASSERT_TRUE(catalogue.find("").has_value());
    EXPECT_NE(catalogue.find("")->find("Content-Type: text/plain; charset=UTF-8"), std::string_view::npos);
  }
}

// The image's bytes exactly, in a buffer of their own, so that a read past
// its end is one the address sanitizer sees.
std::vector<unsigned char> copy(std::span<const unsigned char> bytes) { return {bytes.begin(), bytes.end()}; }

// What a damaged image may give: a text's own translation or nothing.
void expect_true_or_nothing(std::span<const unsigned char> image) {
  const Catalogue catalogue(image);
  for (const Pair& pair : sample) {
    const std::optional<std::string_view> found = header_free(catalogue, pair.original);
    if (found) {
      EXPECT_EQ(found, pair.translation) << pair.original;
    }
  }
}

TEST(Catalogue, ReadsNothingOutsideACutImage) {
  const std::span<const unsigned char> whole = sample_little_endian();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::vector<unsigned char> cut = copy(whole.first(size));
    const Catalogue catalogue(cut);
    // Cut inside its tables, the header says more than there is.
    if (size < 28 + 2 * 8 * std::size_t{sample_texts}) {
      EXPECT_EQ(catalogue.size(), 0u) << size;
    }
    expect_true_or_nothing(cut);
  }
}

void put_word(std::vector<unsigned char>& image, std::size_t at, std::uint32_t value) {
  for (std::size_t k = 0; k < 4; ++k) image[at + k] = static_cast<unsigned char>(value >> (8 * k));
}

std::uint32_t get_word(const std::vector<unsigned char>& image, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 4; k-- > 0;) value = value << 8 | image[at + k];
  return value;
}

TEST(Catalogue, ADamagedHeaderIsFoundEmpty) {
  struct Damage {
    std::size_t at;
    std::uint32_t value;
  };
  // Magic, revision, count and the two tables' offsets, each made wrong.
  constexpr Damage damages[] = {
      {0, 0x950412DF}, {0, 0}, {4, 0x00020000}, {8, 0xFFFFFFFF}, {8, 0x20000000},
      {12, 0xFFFFFFF8}, {12, 0x7FFFFFFF}, {16, 0xFFFFFFF8}, {16, 0x7FFFFFFF},
  };
  for (const Damage& damage : damages) {
    std::vector<unsigned char> image = copy(sample_little_endian());
    put_word(image, damage.at, damage.value);
    const Catalogue catalogue(image);
    EXPECT_EQ(catalogue.size(), 0u) << damage.at << " " << damage.value;
    for (const Pair& pair : sample) EXPECT_EQ(catalogue.find(pair.original), std::nullopt) << pair.original;
  }
  // A minor revision reads as the major one does.
  std::vector<unsigned char> minor = copy(sample_little_endian());
  put_word(minor, 4, 1);
  EXPECT_EQ(Catalogue(minor).find("Ω"), "ohm");
}

TEST(Catalogue, AnEntryPointingOutsideIsNotRead) {
  const std::vector<unsigned char> whole = copy(sample_little_endian());
  const std::uint32_t originals = get_word(whole, 12);
  const std::uint32_t translations = get_word(whole, 16);
  const auto size = static_cast<std::uint32_t>(whole.size());
  // Every entry of both tables, its length or its offset too large.
  for (std::uint32_t k = 0; k < sample_texts; ++k) {
    for (const std::uint32_t table : {originals, translations}) {
      for (const auto& [field, value] : {std::pair<std::uint32_t, std::uint32_t>{0, size}, {4, size},
                                          {0, 0xFFFFFFFF}, {4, 0xFFFFFFFF}, {4, size - 1}}) {
        std::vector<unsigned char> image = whole;
        put_word(image, table + 8 * k + field, value);
        expect_true_or_nothing(image);
      }
    }
  }
}

TEST(Catalogue, EveryByteFlippedStaysInside) {
  const std::vector<unsigned char> whole = copy(sample_big_endian());
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const unsigned flip : {0x01u, 0x80u, 0xFFu}) {
      std::vector<unsigned char> image = whole;
      image[at] = static_cast<unsigned char>(image[at] ^ flip);
      const Catalogue catalogue(image);
      for (const Pair& pair : sample) std::ignore = catalogue.find(pair.original);
    }
  }
}

}  // namespace

namespace {

using zelvo::messages::Language;
using zelvo::messages::words;

TEST(Words, ChineseAsWrittenEnglishFromTheCarriedCatalogue) {
  for (const std::string_view chinese : {zelvo::messages::text::missing_transmit,
                                         zelvo::messages::text::missing_arguments, zelvo::messages::text::no_codes,
                                         zelvo::messages::text::standard_input}) {
    EXPECT_EQ(words(Language::chinese, chinese).data(), chinese.data());
    EXPECT_NE(words(Language::english, chinese), chinese);
  }
  EXPECT_EQ(words(Language::english, "标准输入"), "standard input");
  // A text the catalogue lacks stays as written; the empty one is its header.
  EXPECT_EQ(words(Language::english, "没有的文字"), "没有的文字");
  EXPECT_EQ(words(Language::english, ""), "");
}

}  // namespace

namespace {

TEST(Filled, PutsEachValueWhereThePatternSaysAsFmtWould) {
  struct Case {
    std::string_view pattern;
    std::string_view expected;
  };
  // Values "a", "bc", "{1}": a value is never read as a pattern.
  constexpr Case cases[] = {
      {"", ""},
      {"no values", "no values"},
      {"{0}", "a"},
      {"{0}{1}{2}", "abc{1}"},
      {"{2} {1} {0}", "{1} bc a"},
      {"{1}, then {1} again", "bc, then bc again"},
      {"第 {0} 行（信道 {1}）：", "第 a 行（信道 bc）："},
      {"{{0}} is a brace", "{0} is a brace"},
      {"{{{0}}}", "{a}"},
      {"}} {{", "} {"},
      // What fmt would refuse is put as it stands, or left out past the values.
      {"{", "{"},
      {"{x} {0", "{x} {0"},
      {"}", "}"},
      {"{10}", "{10}"},
      {"{9}", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zelvo::messages::filled(Language::chinese, c.pattern, {"a", "bc", "{1}"}), c.expected) << c.pattern;
  }
  EXPECT_EQ(zelvo::messages::filled(Language::english, "第 {0} 行：", {"12"}), "line 12: ");
}

}  // namespace
