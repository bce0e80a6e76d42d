#include "program.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text_input.hpp"
#include "utf8.hpp"
#include "zelvo/decode.hpp"

// The tool as a whole, run in-process; the tests run in the fixtures folder.
namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
  TextInput in(input);
  zelvo::cli::TextOutput out;
  zelvo::cli::TextOutput err;
  Outcome o;
  o.status = zelvo::cli::run(args, in, out, err);
  o.out = out.text;
  o.err = err.text;
  return o;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Program, UsageErrorsWriteNothingToStandardOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--bogus"},
      {"-x", "430000"},
      {"frob"},
      {"frob", "430000"},
      {"frob", "430000", "430000"},
      {"430000"},
      {"430000", "430000", "430000"},
      {"decode"},
      {"csv", "a.csv", "b.csv"},
      {"table", "x"},
      {"csv", "no such file.csv"},
      {"csv", "."},
      {"csv", "bad_header.csv"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("zelvo-code: ", 0), 0u) << o.err;
  }
}

TEST(Program, ListsThatAreNotChannelListsWriteNothing) {
  const std::string inputs[] = {
      "",
      "\xEF\xBB\xBF",
      "# only a comment\n\n",
      "a,b\n1,2\n",
      "Location,Name,Frequency\n0,x,430.000000\n",
      "\"rx,tx\"\n",
      "rx\n430000\n",
      std::string(1 << 21, '#'),                // a comment longer than the header may be far
      "\"rx,tx\n" + std::string(1 << 21, 'x'),  // a header that never ends
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input.substr(0, 40)));
    const Outcome o = run({"csv"}, input);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err, "");
  }
}

TEST(Program, OptionsAndNegativeEntries) {
  EXPECT_EQ(run({"--version"}).out, "zelvo-code 1.00\n");
  EXPECT_EQ(run({"430000", "--help"}).status, 0);
  const Outcome negative = run({"-430000", "430000"});
  EXPECT_EQ(negative.out, "FF*5**0*\nFF26CC00\n");
  EXPECT_EQ(negative.status, 1);
  EXPECT_EQ(run({"--", "-h", "430000"}).out, "FF*5**0*\nFF26CC00\n");
  // After "--" a text is an entry even when it reads like a command, as the
  // window would take it.
  const Outcome entry = run({"--", "kHz", "430000"});
  EXPECT_EQ(entry.out, "FF*5**0*\nFF26CC00\n");
  EXPECT_EQ(entry.status, 1);
  EXPECT_EQ(run({"kHz", "430000"}).status, 2);
  EXPECT_EQ(run({"csv", "-"}, "rx,tx\n430000,430000\n").out,
            "rx,tx,rx_code,tx_code\n430000,430000,FFC54301,FF26CC00\n");
}

// Reading the tool's own output again appends the same two codes once more:
// the first run lost nothing the codes depend on.
TEST(Program, CsvOutputReadBackGivesTheSameCodes) {
  for (const char* name : {"chirp.csv", "khz.csv"}) {
    SCOPED_TRACE(name);
    const Outcome first = run({"csv", name});
    ASSERT_EQ(first.status, 1) << first.err;
    const Outcome second = run({"csv"}, first.out);
    EXPECT_EQ(second.status, first.status);
    // The same lines are refused (a short row, padded the first time, is
    // told about differently the second).
    const auto refused_lines = [](const std::string& err) {
      std::vector<std::string> prefixes;
      for (const std::string& line : lines(err)) prefixes.push_back(line.substr(0, line.find(':')));
      return prefixes;
    };
    EXPECT_EQ(refused_lines(second.err), refused_lines(first.err));

    const std::vector<std::string> before = lines(first.out);
    const std::vector<std::string> after = lines(second.out);
    ASSERT_EQ(after.size(), before.size());
    std::size_t coded = 0;
    bool in_quotes = false;  // a quoted cell goes on to the next line
    for (std::size_t i = 0; i < before.size(); ++i) {
      std::string line = before[i];
      const bool continued = in_quotes;
      for (const char c : line) in_quotes ^= c == '"';
      const bool crlf = !line.empty() && line.back() == '\r';
      if (crlf) line.pop_back();
      if (in_quotes || (!continued && (line.empty() || line[0] == '#'))) {
        EXPECT_EQ(after[i], before[i]);
        continue;
      }
      const std::size_t tx = line.rfind(',');
      const std::size_t rx = line.rfind(',', tx - 1);
      EXPECT_EQ(after[i], line + line.substr(rx) + (crlf ? "\r" : "")) << i;
      ++coded;
    }
    EXPECT_GT(coded, 5u);
  }
}

// The codes of the table, read back by decode, give the frequency of their
// row, and the table holds every channel of the band once.
TEST(Program, TableCodesDecodeToTheirRowsFrequency) {
  const Outcome o = run({"table"});
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> rows = lines(o.out);
  ASSERT_EQ(rows.size(), 1u + 4801u);
  EXPECT_EQ(rows[0], "khz,rx_code,tx_code");
  EXPECT_EQ(rows[1], "400000,FFC5EE01,FFC61700");
  EXPECT_EQ(rows[1201], "430000,FFC54301,FF26CC00");
  EXPECT_EQ(rows[4801], "520000,FF25C501,FFA62800");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::int32_t khz = 400000 + 25 * static_cast<std::int32_t>(i - 1);
    ASSERT_EQ(rows[i].size(), 6u + 1 + 8 + 1 + 8) << rows[i];
    ASSERT_EQ(rows[i].substr(0, 6), std::to_string(khz));
    const zelvo::Decoding rx = zelvo::decode(zelvo::cli::utf16_from_utf8(rows[i].substr(7, 8)));
    const zelvo::Decoding tx = zelvo::decode(zelvo::cli::utf16_from_utf8(rows[i].substr(16, 8)));
    ASSERT_FALSE(rx.fault || tx.fault) << rows[i];
    EXPECT_EQ(rx.kind, zelvo::Kind::receive);
    EXPECT_EQ(tx.kind, zelvo::Kind::transmit);
    EXPECT_EQ(rx.frequency_khz, khz);
    EXPECT_EQ(tx.frequency_khz, khz);
  }
}

// Hostile lists still come out whole, each row with two codes or
// placeholders, and never take the tool down.
TEST(Program, HostileRowsGivePlaceholders) {
  const struct {
    std::string rows;
    std::string out;
  } cases[] = {
      {std::string("\0,\0\n", 4), std::string("\0,\0,FF*5**0*,FF*6**0*\n", 22)},
      {"\xFF\xFE,\x80\n", "\xFF\xFE,\x80,FF*5**0*,FF*6**0*\n"},
      {"430000\n", "430000,,FF*5**0*,FF26CC00\n"},  // no rx cell: padded
      {"\n", "\n"},
      {"430000,\"430000\n", "430000,\"430000\n,FFC54301,FF26CC00"},  // quote left open
      {std::string(5000, '4') + ",430000\n", std::string(5000, '4') + ",430000,FFC54301,FF*6**0*\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rows.substr(0, 40)));
    const Outcome o = run({"csv"}, "tx,rx\n" + c.rows);
    EXPECT_EQ(o.out, "tx,rx,rx_code,tx_code\n" + c.out);
    EXPECT_EQ(o.status, c.rows == "\n" ? 0 : 1);
  }
}

}  // namespace
