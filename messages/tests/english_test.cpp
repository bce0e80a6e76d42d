// Every message in English says what its Chinese says: the same numbers
// and the same quoted texts, in words with no Chinese left in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zelvo/lists/list_problem.hpp"
#include "zelvo/messages/catalogue.hpp"
#include "zelvo/messages/language.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace {

using zelvo::Kind;
using zelvo::Refusal;
using zelvo::lists::ColumnRole;
using zelvo::lists::HeaderProblem;
using zelvo::lists::ListFormat;
using zelvo::lists::MhzReading;
using zelvo::lists::RowProblem;
using zelvo::lists::Unit;
using zelvo::messages::Language;
namespace messages = zelvo::messages;

// The values a message names: its runs of digits and its quoted texts.
std::vector<std::string> values_of(std::string_view text) {
  // Gives the values sorted, with repeats kept, so two texts match only when each value occurs
  // equally often in both.
  std::vector<std::string> values;
  // The loop header has no increment: each branch must move i forward itself or leave the loop.
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= '0' && text[i] <= '9') {
      // Dots after the first digit stay in the run, so 430.0001 is one value rather than 430 and
      // 0001. A dot directly behind a number counts as part of it too.
      const std::size_t start = i;
      while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
      values.emplace_back(text.substr(start, i - start));
      continue;
    }
    if (text[i] == '"') {
      // A quoted text is one value with its quotes on, and i jumps past it, so digits inside are
      // not counted again: "a1" gives one value, not also 1. With no closing quote the scan stops
      // and keeps what it has found so far.
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) break;
      values.emplace_back(text.substr(i, end + 1 - i));
      i = end + 1;
      continue;
    }
    // Stepping by single bytes is enough, since the bytes of a multi-byte UTF-8 character are all
    // 0x80 or above and cannot be taken for a digit or a quote.
    ++i;
  }
  // The two languages may name the same values in a different order, so order must not count.
  std::sort(values.begin(), values.end());
  return values;
}

bool chinese_in(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // next_utf8 moves i along. Where it yields no character, the 0 put in its place lies outside
    // both ranges below and counts as not Chinese.
    const char32_t c = zelvo::text::next_utf8(text, i).value_or(0);
    // The ranges take in punctuation as well as ideographs: a leftover "。" (U+3002) or "："
    // (U+FF1A) is enough to fail an English message, while "–" (U+2013) is allowed.
    if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
  }
  return false;
}

// Builds the same message once per language. A message that ignores its language fails one of the
// first two checks, even if it names no values and the last check compares two empty lists.
void expect_same_values(const std::function<std::string(Language)>& message) {
  const std::string chinese = message(Language::chinese);
  const std::string english = message(Language::english);
  EXPECT_TRUE(chinese_in(chinese)) << chinese;
  EXPECT_FALSE(chinese_in(english)) << english;
  EXPECT_EQ(values_of(english), values_of(chinese)) << chinese << "\n" << english;
}

// The defaults serve reasons without numbers. For off_step, below and above are the neighbours of
// value: 430010 lies between 430000 and 430025.
Refusal refusal(Refusal::Reason reason, double value = 0, int below = 0, int above = 0) {
  return {reason, value, below, above};
}

TEST(English, RefusalsAndCodeFaults) {
  const Refusal refusals[] = {
      refusal(Refusal::Reason::no_number),
      refusal(Refusal::Reason::too_large),
      refusal(Refusal::Reason::outside_band, 399999),
      refusal(Refusal::Reason::outside_band, 1e-300),
      refusal(Refusal::Reason::off_step, 430010, 430000, 430025),
      refusal(Refusal::Reason::off_step, 446025.5, 446025, 446050),
  };
  for (const Refusal& r : refusals) {
    // Every refusal meets every entry and both kinds, 6 × 3 × 2 = 36 messages, including pairs
    // that do not belong together, such as off_step with an empty entry.
    for (const std::string_view entry : {"", "abc", "1e400"}) {
      for (const Kind kind : {Kind::receive, Kind::transmit}) {
        expect_same_values([&](Language l) { return messages::refusal_message(l, kind, r, entry); });
      }
    }
  }
  for (const std::string_view code :
       {"FF*5**0*", "FF*6**0*", "FFC5430", "FFG54301", "FFC74301", "FFC54311", "AAC54301", "FF050000"}) {
    // decode takes UTF-16, while the message is given the code as the UTF-8 it came from.
    const zelvo::Decoding decoding = zelvo::decode(zelvo::text::utf16_from_utf8(code));
    // A code that decodes without a fault would leave nothing to word, so the test ends there.
    ASSERT_TRUE(decoding.fault) << code;
    expect_same_values([&](Language l) { return messages::code_fault_message(l, code, decoding); });
  }
}

TEST(English, RowProblems) {
  std::vector<RowProblem> problems;
  // Stores each problem twice, first without a channel and then with channel 5, so both wordings
  // are checked. fill runs after the common values are set and can replace them, as unknown_duplex
  // does with the cell.
  const auto add = [&](RowProblem::Kind kind, auto&& fill) {
    RowProblem p;
    p.kind = kind;
    p.line = 12;
    p.column = "rx";
    p.cell = "430.0001";
    fill(p);
    problems.push_back(p);
    p.channel = "5";
    problems.push_back(p);
  };
  add(RowProblem::Kind::missing_cell, [](RowProblem& p) { p.cells = 2; });
  add(RowProblem::Kind::cut_cell, [](RowProblem&) {});
  for (const auto outcome : {MhzReading::Outcome::empty, MhzReading::Outcome::too_precise,
                             MhzReading::Outcome::too_large, MhzReading::Outcome::not_a_number}) {
    // Four outcomes in two units, each with and without a channel, make 16 problems.
    for (const Unit unit : {Unit::mhz, Unit::khz}) {
      add(RowProblem::Kind::unreadable_number, [&](RowProblem& p) {
        p.number.outcome = outcome;
        p.number.unit = unit;
      });
    }
  }
  add(RowProblem::Kind::unknown_duplex, [](RowProblem& p) { p.cell = "sideways"; });
  add(RowProblem::Kind::refused, [](RowProblem& p) { p.refusal = refusal(Refusal::Reason::off_step, 430010, 430000, 430025); });
  add(RowProblem::Kind::refused, [](RowProblem& p) { p.refusal = refusal(Refusal::Reason::outside_band, 399999); });
  add(RowProblem::Kind::refused, [](RowProblem& p) { p.refusal = refusal(Refusal::Reason::no_number); });
  add(RowProblem::Kind::looks_like_mhz, [](RowProblem& p) { p.other = 430'000'000; });
  // Without another reading to offer, the message has one value fewer, and both languages must
  // drop it.
  add(RowProblem::Kind::looks_like_mhz, [](RowProblem& p) { p.other.reset(); });
  add(RowProblem::Kind::looks_like_khz, [](RowProblem& p) { p.other = 430'000'000; });
  add(RowProblem::Kind::open_quote, [](RowProblem& p) { p.quote_line = 12; });
  add(RowProblem::Kind::open_quote, [](RowProblem& p) { p.quote_line = 14; });
  for (const RowProblem& problem : problems) {
    expect_same_values([&](Language l) { return messages::row_problem_message(l, problem); });
  }
}

TEST(English, HeaderProblems) {
  std::vector<HeaderProblem> problems;
  HeaderProblem base;
  base.line = 3;
  base.cells = {{0, "name"}, {1, "Rx Frequency"}, {2, "Receive Frequency"}};
  base.cell_count = 3;
  // push_back copies p, so p is edited on from case to case and keeps whatever is not set again.
  // Assigning base clears what earlier cases left behind.
  HeaderProblem p = base;
  p.kind = HeaderProblem::Kind::no_header;
  problems.push_back(p);
  p.kind = HeaderProblem::Kind::too_far;
  problems.push_back(p);
  p = base;
  p.kind = HeaderProblem::Kind::missing_columns;
  p.found = {{ColumnRole::receive, {1, "Rx Frequency"}}};
  p.missing = {ColumnRole::transmit};
  problems.push_back(p);
  p.found = {{ColumnRole::frequency, {1, "Freq"}}};
  p.missing = {ColumnRole::duplex, ColumnRole::offset};
  problems.push_back(p);
  // Still missing_columns with duplex and offset missing, now for the chirp format and with no
  // column found.
  p.format = ListFormat::chirp;
  p.found.clear();
  problems.push_back(p);
  p = base;
  p.kind = HeaderProblem::Kind::duplicate;
  p.role = ColumnRole::receive;
  p.twice = {{{1, "Rx Frequency"}, {2, "Receive Frequency"}}};
  problems.push_back(p);
  p.twice = {{{1, "RX"}, {4, "rx"}}};
  problems.push_back(p);
  p = base;
  p.kind = HeaderProblem::Kind::lone_code;
  p.code_columns = {"rx_code", "tx_code"};
  p.every_cell = false;
  // The count exceeds the three cells held, and every_cell is false to match.
  p.cell_count = 40;
  p.separator = ';';
  problems.push_back(p);
  // The kind, code columns and separator stay from the case above; only the listed cells give way
  // to a closest match.
  p.cells.clear();
  p.closest = {{{1, "Recieve Freq"}, "receive freq"}};
  problems.push_back(p);
  for (const HeaderProblem& problem : problems) {
    expect_same_values([&](Language l) { return messages::header_problem_message(l, problem); });
  }
}

TEST(English, UsageAndFiles) {
  // Each entry takes just the language, its other arguments being fixed inside. Results of words
  // are copied into a std::string, the type expect_same_values works with.
  const std::vector<std::function<std::string(Language)>> said = {
      [](Language l) { return messages::usage_error(l, messages::unknown_option_message(l, "--frequency")); },
      [](Language l) { return messages::unknown_command_message(l, "encode"); },
      [](Language l) { return messages::too_many_arguments_message(l, 3); },
      [](Language l) { return messages::extra_operands_message(l, "csv"); },
      [](Language l) { return messages::extra_operands_message(l, "table") + messages::file_name(l, "a.csv"); },
      [](Language l) { return messages::odd_byte_message(l, messages::file_name(l, "list.csv"), {0}); },
      [](Language l) { return messages::odd_byte_message(l, messages::file_name(l, "list.csv"), {7}); },
      [](Language l) { return std::string(messages::words(l, messages::text::missing_transmit)); },
      [](Language l) { return std::string(messages::words(l, messages::text::missing_arguments)); },
      [](Language l) { return std::string(messages::words(l, messages::text::no_codes)); },
      [](Language l) { return std::string(messages::words(l, messages::text::out_of_memory)); },
  };
  for (const auto& message : said) expect_same_values(message);
}

}  // namespace
