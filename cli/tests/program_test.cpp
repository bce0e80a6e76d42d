#include "commands.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zelvo/decode.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/messages/messages.hpp"
#include "zelvo/text/text_encoding.hpp"

// The tool as a whole, run in-process; the tests run in the fixtures folder.
namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

Outcome run(const std::vector<std::string>& args, const std::string& input = "",
            std::size_t chunk = std::numeric_limits<std::size_t>::max()) {
  zelvo::text::TextInput in(input, chunk);
  zelvo::text::TextOutput out;
  zelvo::text::TextOutput err;
  Outcome o;
  o.status = zelvo::cli::run(zelvo::messages::Language::chinese, args, in, out, err);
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

// Reading the tool's own output again replaces its codes by the same ones:
// the first run lost nothing the codes depend on, and a list can be coded
// again after an edit without a second pair of code columns.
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
      for (const std::string& line : lines(err)) prefixes.push_back(line.substr(0, line.find("：")));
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
      EXPECT_EQ(after[i], line + (crlf ? "\r" : "")) << i;
      ++coded;
    }
    EXPECT_GT(coded, 5u);
    EXPECT_EQ(second.out, first.out);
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
    const zelvo::Decoding rx = zelvo::decode(zelvo::text::utf16_from_utf8(rows[i].substr(7, 8)));
    const zelvo::Decoding tx = zelvo::decode(zelvo::text::utf16_from_utf8(rows[i].substr(16, 8)));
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
      {"430000,\"430000\n", "430000,\"430000\n"},  // quote left open: no code inside it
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

namespace {

// Each row comes out whole, with its codes under the columns that name
// them, whatever the list's separator and however it was coded before.
TEST(Program, ListsKeepEveryCellAndPutCodesUnderTheirNames) {
  const struct {
    const char* what;
    std::string list;
    std::string out;
  } cases[] = {
      {"a long row keeps its extra cells after the codes", "name,rx,tx\nA,430000,430000,extra,\"x,\ny\"\n",
       "name,rx,tx,rx_code,tx_code\nA,430000,430000,FFC54301,FF26CC00,extra,\"x,\ny\"\n"},
      {"a long row whose header ends in an empty cell", "rx,tx,\n430000,430000,,more\n",
       "rx,tx,,rx_code,tx_code\n430000,430000,,FFC54301,FF26CC00,more\n"},
      {"a re-run replaces codes that no longer fit the row",
       "name,rx,tx,rx_code,tx_code\nA,435000,430000,FFC54301,FF26CC00\n",
       "name,rx,tx,rx_code,tx_code\nA,435000,430000,FFC5F300,FF26CC00\n"},
      {"a re-run fills a row cut short before its codes", "rx,tx,note,rx_code,tx_code\n430000,430000\n",
       "rx,tx,note,rx_code,tx_code\n430000,430000,,FFC54301,FF26CC00\n"},
      {"a re-run keeps cells after the codes", "rx,tx,rx_code,tx_code,note\n430000,430000,,,\"keep, this\"\n",
       "rx,tx,rx_code,tx_code,note\n430000,430000,FFC54301,FF26CC00,\"keep, this\"\n"},
      {"a re-run with the codes first", "RX_Code,tx_code,rx,tx\r\nold,\"old\",430000,430025\r\n",
       "RX_Code,tx_code,rx,tx\r\nFFC54301,FF26CC08,430000,430025\r\n"},
      {"semicolons, as European spreadsheets save", "name;rx;tx\nA;430000,5;\"430000\"\n",
       "name;rx;tx;rx_code;tx_code\nA;430000,5;\"430000\";FFC54301;FF26CC00\n"},
      {"tabs, CRLF", "name\trx\ttx\r\nA, B\t430000\t435000\r\n",
       "name\trx\ttx\trx_code\ttx_code\r\nA, B\t430000\t435000\tFFC54301\tFF26FC01\r\n"},
      {"a CHIRP export with semicolons", "Location;Name;Frequency;Duplex;Offset\n0;A;430,000000;+;5,000000\n",
       "Location;Name;Frequency;Duplex;Offset;rx_code;tx_code\n0;A;430,000000;+;5,000000;FFC54301;FF26FC01\n"},
      {"commas are tried first", "rx,tx,a;b\n430000,430000,1;2\n",
       "rx,tx,a;b,rx_code,tx_code\n430000,430000,1;2,FFC54301,FF26CC00\n"},
      {"a semicolon header with a line break in a quoted name", "x;\"rx\nname\";rx;tx\nA;\"b\nc\";430000;431000\n",
       "x;\"rx\nname\";rx;tx;rx_code;tx_code\nA;\"b\nc\";430000;431000;FFC54301;FF26AC01\n"},
      {"a tab header with a line break in a quoted name, after a comment",
       "# kept\n\"a\r\nb\"\trx\ttx\r\nA\t430000\t430000\r\n",
       "# kept\n\"a\r\nb\"\trx\ttx\trx_code\ttx_code\r\nA\t430000\t430000\tFFC54301\tFF26CC00\r\n"},
  };
  // Handed over whole, and a byte or a few at a time as a pipe may.
  for (const std::size_t chunk : {std::numeric_limits<std::size_t>::max(), std::size_t{1}, std::size_t{7}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (chunk == std::numeric_limits<std::size_t>::max()
                                              ? std::string(", read whole")
                                              : ", read " + std::to_string(chunk) + " bytes at a time"));
      const Outcome o = run({"csv"}, c.list, chunk);
      EXPECT_EQ(o.out, c.out);
      const bool refused = c.out.find('*') != std::string::npos;
      EXPECT_EQ(o.status, refused ? 1 : 0) << o.err;
    }
  }
}

// A list coded before, with one cell of a few MiB where "@@" stands: it
// comes out as the list with a short cell there does, the long cell in
// its place, or, where it was an old code, replaced all the same. The
// short list's rows are held whole, so it shows what the long one must.
TEST(Program, ALongCellOfAListCodedBeforeIsWrittenAsAShortOne) {
  const std::string long_cell(5 << 20, 'x');
  const char* const lists[] = {
      // Codes after the frequency cells: an old code, a quoted one, a cell
      // after them, and rows cut short in and before the codes.
      "name,rx,tx,rx_code,tx_code\nA,430000,431000,@@,OLD\nB,430025,431025,OLD,OLD\n",
      "name,rx,tx,rx_code,tx_code,note\nA,430000,431000,OLD,\"@@\",n\n",
      "name,rx,tx,rx_code,tx_code,note\nA,430000,431000,OLD,OLD,@@\nB,1,2\n",
      "name,rx,tx,rx_code,tx_code\nA,430000,431000,@@\nB,430000\n",
      "name;rx;tx;rx_code;tx_code\r\nA;430000;431000;@@;OLD\r\n",
      "Location,Name,Frequency,Duplex,Offset,rx_code,tx_code\n1,A,430.000,+,5.000,@@,OLD\n",
      "name,rx,rx_code,tx_code,tx\nA,430000,@@,OLD,431000\n",
      // Codes before them: an old code, a cell between, short rows, notes
      // and rows that start with "#", one quoted.
      "rx_code,tx_code,name,rx,tx\n@@,OLD,A,430000,431000\r\n",
      "rx_code,tx_code,name,rx,tx\nOLD,@@,A,430000,431000\n",
      "rx_code,tx_code,name,rx,tx\nOLD,OLD,@@,430000,431000\n",
      "rx_code,tx_code,name,rx,tx\n@@,OLD\nX,Y,A,430000\n",
      "rx_code,tx_code,name,rx,tx\n#@@,OLD\n#a,@@,A,430000,431000\n",
      "rx_code,tx_code,name,rx,tx\n\"#@@\",OLD,A,430000,431000\n",
      "name,rx_code,tx_code,rx,x,tx\nA,OLD,OLD,430000,@@,431000\n",
      // A long cell between the codes and the frequencies, held past what
      // memory keeps: rows one after another, the second longer, two such
      // cells in one row, quoted with separators and line breaks in it, in
      // short rows, notes and "#" rows, and lists that end inside quotes.
      "rx_code,tx_code,note,rx,tx\nOLD,OLD,@@,430000,431000\nOLD,OLD,B@@@@,430025,431025\nOLD,OLD,C,1,2\n",
      "rx_code,tx_code,a,b,rx,tx\r\nOLD,OLD,@@,@@,430000,431000\r\n",
      "rx_code,tx_code,note,rx,tx\nOLD,OLD,\"a,\n@@\"\"\",430000,431000\n",
      "rx_code,tx_code,note,rx,tx\nOLD,OLD,@@\nOLD,OLD,@@,430000\n",
      "rx_code,tx_code,note,rx,tx\n#a,OLD,@@,430000,431000\n#@@\n#@@,x\n",
      "rx_code,tx_code,note,rx,tx\nOLD,OLD,\"@@",
      "rx_code,tx_code,note,rx,tx\nOLD,OLD,@@,430000,\"431000\n@@",
      "rx_code;tx_code;note;rx;tx;x\nOLD;OLD;@@;430000;431000;@@\n",
  };
  const auto with = [](std::string text, const std::string& cell) {
    for (std::size_t at = 0; (at = text.find("@@", at)) != std::string::npos; at += cell.size())
      text.replace(at, 2, cell);
    return text;
  };
  // A name of its own: other builds' runs of this test share the folder.
  const std::string file = testing::TempDir() + "long_cell-" + std::to_string(std::random_device{}()) + ".csv";
  for (const char* list : lists) {
    const Outcome short_cell = run({"csv"}, list);
    for (const std::size_t chunk : {std::numeric_limits<std::size_t>::max(), std::size_t{4093}}) {
      SCOPED_TRACE(testing::PrintToString(list) + ", read " + std::to_string(chunk) + " bytes at a time");
      const Outcome o = run({"csv"}, with(list, long_cell), chunk);
      EXPECT_TRUE(o.out == with(short_cell.out, long_cell)) << "wrote " << o.out.size() << " bytes";
      EXPECT_EQ(o.err, short_cell.err);
      EXPECT_EQ(o.status, short_cell.status);
    }
    // The same list read from a file the tool opens.
    SCOPED_TRACE(testing::PrintToString(list) + ", from a file");
    std::ofstream(file, std::ios::binary) << with(list, long_cell);
    const Outcome o = run({"csv", file});
    EXPECT_TRUE(o.out == with(short_cell.out, long_cell)) << "wrote " << o.out.size() << " bytes";
    EXPECT_EQ(o.err, short_cell.err);
    EXPECT_EQ(o.status, short_cell.status);
  }
  std::remove(file.c_str());
}

// A list that ends inside quotes writes its last record as it came; but
// one that has held more than it keeps of a row has written, or dropped,
// the old codes by then, and has the new codes in their place.
TEST(Program, AListCodedBeforeThatEndsInsideQuotes) {
  const std::string held(1 << 20, 'x');
  const std::string past(5 << 20, 'x');
  const std::string head = "name,rx,tx,rx_code,tx_code,note\n";
  const std::string codes = "FFC54301,FF26AC01";
  const struct {
    std::string list;
    std::string out;
  } cases[] = {
      {head + "A,430000,431000,OLD," + held + ",\"open\nto the end",
       head + "A,430000,431000,OLD," + held + ",\"open\nto the end"},
      {head + "A,430000,431000,OLD,OLD,\"" + held, head + "A,430000,431000,OLD,OLD,\"" + held},
      {head + "A,430000,431000," + past + ",OLD,\"open", head + "A,430000,431000," + codes + ",\"open"},
      {head + "A,430000,431000,OLD,OLD,\"" + past, head + "A,430000,431000," + codes + ",\"" + past},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list.substr(0, 60)));
    const Outcome o = run({"csv"}, c.list);
    EXPECT_TRUE(o.out == c.out) << "wrote " << o.out.size() << " bytes: " << o.out.substr(0, 100);
    EXPECT_EQ(o.err, "第 2 行（信道 \"A\"）：引号直到文件末尾都没有闭合\n");
    EXPECT_EQ(o.status, 1);
  }
}

// UTF-16 with the mark, as spreadsheets save "Unicode text", both byte
// orders; every unit comes back, a lone surrogate and an odd last byte too.
TEST(Program, Utf16ListsAreWrittenBackAsUtf16) {
  const auto utf16 = [](std::u16string_view text, bool little) {
    std::string bytes;
    for (const char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += little ? low : high;
      bytes += little ? high : low;
    }
    return bytes;
  };
  const std::u16string lone(1, static_cast<char16_t>(0xD83D));
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    const std::u16string list = u"\uFEFFname\trx\ttx\r\n中继台 😀" + lone + u"\t430000\t435000\r\n";
    const std::u16string coded =
        u"\uFEFFname\trx\ttx\trx_code\ttx_code\r\n中继台 😀" + lone + u"\t430000\t435000\tFFC54301\tFF26FC01\r\n";
    const Outcome o = run({"csv"}, utf16(list, little));
    EXPECT_EQ(o.out, utf16(coded, little));
    EXPECT_EQ(o.status, 0) << o.err;
    // An odd last byte is half a unit: the list is coded without it, and
    // refused, naming the last whole line.
    const Outcome odd = run({"csv"}, utf16(list, little) + "x");
    EXPECT_EQ(odd.out, utf16(coded, little));
    EXPECT_EQ(odd.status, 1);
    EXPECT_EQ(odd.err,
              "标准输入是 UTF-16 列表，但字节数为奇数：末尾多出的一个字节不成字符，没有写出；"
              "最后一个完整的行是第 2 行\n");
    const std::string cut = utf16(list.substr(0, list.size() - 2), little) + "x";  // no last line end
    EXPECT_NE(run({"csv"}, cut).err.find("最后一个完整的行是第 1 行"), std::string::npos);
  }
  // Messages quote its cells as UTF-8, like any other.
  const Outcome refused = run({"csv"}, utf16(u"\uFEFFrx,tx\n中,430000\n", true));
  EXPECT_EQ(refused.err, "第 2 行：接收频率 \"中\" 不以数字开头，应为以 kHz 为单位的数字\n");
}

// A list whose channel column stands past the first 32 columns.
const std::string far_channel =
    "rx,tx" + std::string(34, ',') + "Name\n430010,430000" + std::string(34, ',') + "far\n430010,430000\n";

TEST(Program, MessagesShowWhatTheListHolds) {
  const auto step_refusal = [](std::string_view name) {
    return std::string(name) + " 430010 kHz 不在 25 kHz 的步进上，最近的可用频率是 430000 kHz 和 430025 kHz";
  };
  const struct {
    std::string list;
    std::string err;
  } cases[] = {
      {"rx,tx\n\xCB\xC4,430000\n", "第 2 行：接收频率 \"\\xCB\\xC4\" 不以数字开头，应为以 kHz 为单位的数字\n"},
      {"rx,tx\n430000,430000\xE6\x8E\n", ""},  // the number is read; the rest is ignored
      {"Location,Frequency,Duplex,Offset\n0,\xE6\x8E"
       "430,,0\n",
       "第 2 行（信道 \"0\"）：Frequency \"\\xE6\\x8E430\" 不是以 MHz 为单位的数字（数字，最多一个小数点或逗号）\n"},
      {"rx,tx\n430000,430000\n#\n430000,\"430000\n\n", "第 4 行：引号直到文件末尾都没有闭合\n"},
      // A row is said by its line and, where the list names its channels,
      // by its own channel's cell, quoted like any other: undone quotes,
      // a terminal's escape, an empty cell that names nothing.
      {"\xEF\xBB\xBFLocation,Name,Frequency,Duplex,Offset\n# exported\n\n5,\"Rep \"\"A\"\"\",430.010,,0\n",
       "第 4 行（信道 \"5\"）：" + step_refusal("接收频率") + "\n" + "第 4 行（信道 \"5\"）：" +
           step_refusal("发射频率") + "\n"},
      {"rx,tx,Name\n430010,430000,\"Rep \"\"A\"\"\"\n",
       "第 2 行（信道 \"Rep \\\"A\\\"\"）：" + step_refusal("接收频率") + "\n"},
      {"No.,rx,tx\n\x1B[2J,430010,430000\n,430010,430000\n",
       "第 2 行（信道 \"\\u001B[2J\"）：" + step_refusal("接收频率") + "\n第 3 行：" + step_refusal("接收频率") + "\n"},
      // Its channel's cell far along the row, where a plain line's scan
      // keeps no place; a row that stops before it.
      {far_channel,
       "第 2 行（信道 \"far\"）：" + step_refusal("接收频率") + "\n第 3 行：" + step_refusal("接收频率") + "\n"},
      {"#\nLocation\tName\n",
       "zelvo-code: 第 2 行：表头以 Location 开头（CHIRP 导出），但缺少 Frequency、Duplex、Offset "
       "栏；表头有 2 栏，以 \"\\u0009\" 分隔：\"Location\"、\"Name\"\n用法见 zelvo-code --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    EXPECT_EQ(run({"csv"}, c.list).err, c.err);
  }
  // A header with no column read names the columns that are, and every
  // cell it has.
  const std::string unknown = run({"csv"}, "a;b;c;d;e;f\n").err;
  EXPECT_EQ(unknown.rfind("zelvo-code: 第 1 行：表头里没有可读的频率栏。可读的栏有：接收频率和发射频率两栏；", 0), 0u)
      << unknown;
  EXPECT_TRUE(unknown.ends_with("；表头有 6 栏，以 \";\" 分隔：\"a\"、\"b\"、\"c\"、\"d\"、\"e\"、\"f\"\n"
                                "用法见 zelvo-code --help\n"))
      << unknown;
}

// Rows and headers read as a person meant them: each list, what comes out
// and the status.
TEST(Program, RowsAndHeadersReadAsMeant) {
  const struct {
    std::string list;
    std::string out;
    int status;
  } cases[] = {
      // "#" starts a note only on a line too short to be a row.
      {"name,rx,tx\n#1,430000,430000\n# repeaters\n# north, south\n",
       "name,rx,tx,rx_code,tx_code\n#1,430000,430000,FFC54301,FF26CC00\n# repeaters\n# north, south\n", 0},
      // A note's quote ends with its line: the row after it is still a row.
      {"name,rx,tx\n# say,\"hi\nA,430000,430000\n",
       "name,rx,tx,rx_code,tx_code\n# say,\"hi\nA,430000,430000,FFC54301,FF26CC00\n", 0},
      // A "#" line is the header where it reads as one, by any separator.
      {"#,Name,RX Freq,TX Freq\n1,A,430.000,435.000\n",
       "#,Name,RX Freq,TX Freq,rx_code,tx_code\n1,A,430.000,435.000,FFC54301,FF26FC01\n", 0},
      {"# KG-UV list\n#;Name;RX Freq;TX Freq\n1;A;430,000;435,000\n",
       "# KG-UV list\n#;Name;RX Freq;TX Freq;rx_code;tx_code\n1;A;430,000;435,000;FFC54301;FF26FC01\n", 0},
      // Names without case, blanks, quotes; a unit in brackets after them.
      {" RX , \"tx\" \n430000,430000\n", " RX , \"tx\" ,rx_code,tx_code\n430000,430000,FFC54301,FF26CC00\n", 0},
      {"\u3000RX\u3000,\"tx\r\n\"\n430000,430000\n",
       "\u3000RX\u3000,\"tx\r\n\",rx_code,tx_code\n430000,430000,FFC54301,FF26CC00\n", 0},
      {"receive frequency,TRANSMIT FREQUENCY\n430,430\n",
       "receive frequency,TRANSMIT FREQUENCY,rx_code,tx_code\n430,430,FFC54301,FF26CC00\n", 0},
      {"接收频率（MHz）,发射频率 (kHz)\n430,430000\n",
       "接收频率（MHz）,发射频率 (kHz),rx_code,tx_code\n430,430000,FFC54301,FF26CC00\n", 0},
      {"RX Freq [kHz],TX Freq\n430000,430\n", "RX Freq [kHz],TX Freq,rx_code,tx_code\n430000,430,FFC54301,FF26CC00\n",
       0},
      // In an MHz export a blank transmit cell is a receive-only channel, a
      // blank receive cell an empty slot; in a kHz list either is refused.
      {"Rx Frequency,Tx Frequency\n431.000,\n,431.000\n431.000, \n",
       "Rx Frequency,Tx Frequency,rx_code,tx_code\n431.000,,FFC5A300,\n,431.000,,\n431.000, ,FFC5A300,\n", 0},
      {"rx,tx\n430000,\n", "rx,tx,rx_code,tx_code\n430000,,FFC54301,FF*6**0*\n", 1},
      {"Location,Frequency,Duplex,Offset\n0,,,0\n", "Location,Frequency,Duplex,Offset,rx_code,tx_code\n0,,,0,FF*5**0*,FF*6**0*\n",
       1},
      // A quote left open: the rows before it are coded, nothing inside it.
      {"rx,tx\n430000,430000\n430000,\"430000\n430000,430000\n",
       "rx,tx,rx_code,tx_code\n430000,430000,FFC54301,FF26CC00\n430000,\"430000\n430000,430000\n", 1},
      // A column named twice, or one code column alone: refused whole.
      {"rx,tx,rx\n430000,430000,430000\n", "", 2},
      {"rx,rx (MHz),tx\n430000,430,430000\n", "", 2},
      {"Location,Frequency,Duplex,Offset,duplex\n", "", 2},
      {"rx,tx,rx_code\n430000,430000,x\n", "", 2},
      {"rx,tx,TX_CODE\n430000,430000,x\n", "", 2},
      {"rx,tx,rx_code,tx_code,rx_code\n430000,430000,x,y,z\n", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    const Outcome o = run({"csv"}, c.list);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.status, c.status) << o.err;
    // One line on stderr for the open quote, one for a refused list.
    if (c.status != 0) {
      EXPECT_EQ(lines(o.err).size(), c.status == 2 ? 2u : 1u) << o.err;
    }
  }
  EXPECT_EQ(run({"csv"}, "rx,tx\n430000,430000\n430000,\"430000\n430000,430000\n").err,
            "第 3 行：引号直到文件末尾都没有闭合\n");
  // A quote that opens on a later line of the row says where.
  EXPECT_EQ(run({"csv"}, "rx,tx,note\n430000,\"430000\n\",\"open\n").err,
            "第 2 行：第 3 行的引号直到文件末尾都没有闭合\n");
  EXPECT_EQ(run({"csv"}, "a,rx,tx,rx\n").err,
            "zelvo-code: 第 1 行：表头有两栏 rx（第 2 栏和第 4 栏），不知道该读哪一栏；表头有 4 栏，以 \",\" "
            "分隔：\"a\"、\"rx\"、\"tx\"、\"rx\"\n用法见 zelvo-code --help\n");
  EXPECT_EQ(run({"csv"}, "rx,tx,tx_code\n").err,
            "zelvo-code: 第 1 行：表头有 tx_code 栏而没有 rx_code 栏：两栏应都有（再次编码时换上新代码），或都没有"
            "（加上这两栏）；表头有 3 栏，以 \",\" 分隔：\"rx\"、\"tx\"、\"tx_code\"\n用法见 zelvo-code --help\n");
}

// A frequency cell passes over the blanks around it that an entry does,
// whatever its unit: the MHz cells give the kHz entry's codes, and a slot
// of nothing but blanks is empty.
TEST(Program, CellsPassOverTheBlanksAnEntryDoes) {
  const Outcome entry = run({"431000", "431000"});
  ASSERT_EQ(entry.status, 0);
  const std::string codes = lines(entry.out)[0] + ',' + lines(entry.out)[1];
  const std::pair<std::string, std::string> blanks[] = {{" ", "\t"}, {"\u3000", "\u3000"}, {"\"\n", "\r\n\""}};
  for (const auto& [front, back] : blanks) {
    SCOPED_TRACE(testing::PrintToString(front + back));
    const std::string khz = front + "431000" + back, mhz = front + "431.0" + back;
    for (const std::string& list : {"rx,tx\n" + khz + ',' + khz + '\n',
                                    "Location,Frequency,Duplex,Offset\n0," + mhz + ",,0\n",
                                    "Location,Frequency,Duplex,Offset\n0," + front + "431000 kHz" + back + ",,0\n",
                                    "RX Freq,TX Freq\n" + mhz + ',' + mhz + '\n'}) {
      const Outcome o = run({"csv"}, list);
      ASSERT_GT(o.out.size(), codes.size());
      EXPECT_EQ(o.out.substr(o.out.size() - codes.size() - 1), codes + '\n') << list;
      EXPECT_EQ(o.err, "");
    }
  }
  const Outcome slots = run({"csv"}, "Receive Frequency,Transmit Frequency\n\u3000,\n\"\r\n\",\n");
  EXPECT_EQ(slots.out, "Receive Frequency,Transmit Frequency,rx_code,tx_code\n\u3000,,,\n\"\r\n\",,,\n");
  EXPECT_EQ(slots.err, "");
}

// MHz and kHz are never mixed up silently: a number that is in the band in
// the other unit is refused with a hint that says so.
TEST(Program, MhzAndKhzAreNeverMixedUp) {
  const struct {
    std::string list;
    std::string err;
  } cases[] = {
      {"rx,tx\n446.025,446025\n",
       "第 2 行：rx \"446.025\" 以 kHz 读不在 400000–520000 kHz 的频段内；它看来是以 MHz 为单位的（446.025 MHz 即 "
       "446025 kHz），应写作 446025，或在数字后写上单位 MHz\n"},
      {"rx,tx\n446025,520 kHz\n",
       "第 2 行：tx \"520 kHz\" 以 kHz 读不在 400000–520000 kHz 的频段内；它看来是以 MHz 为单位的（520 MHz 即 "
       "520000 kHz），应写作 520000，或在数字后写上单位 MHz\n"},
      {"rx,tx\n446.025 MHz,399.975\n",
       "第 2 行：发射频率 399.975 kHz 不在 400000–520000 kHz 的频段内\n"},  // not in the band as MHz either
      {"Location,Frequency,Duplex,Offset\n0,430000,,0\n",
       "第 2 行（信道 \"0\"）：Frequency \"430000\" 以 MHz 读不在 400000–520000 kHz 的频段内；它看来是以 kHz "
       "为单位的（430000 kHz 即 "
       "430 MHz），应写作 430，或在数字后写上单位 kHz\n"
       "第 2 行（信道 \"0\"）：发射频率 430000000 kHz 不在 400000–520000 kHz 的频段内\n"},
      {"Location,Frequency,Duplex,Offset\n0,430000 kHz,+,600 kHz\n", ""},
      {"Receive Frequency,Transmit Frequency\n430.000,5000\n",
       "第 2 行：发射频率 5000000 kHz 不在 400000–520000 kHz 的频段内\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    const Outcome o = run({"csv"}, c.list);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.status, c.err.empty() ? 0 : 1);
  }
}

// decode passes over blanks around a code, as the entries do, and still
// names a bad character where it was given.
TEST(Program, DecodePassesOverBlanksAroundACode) {
  const Outcome o = run({"decode", " FFC54301\t", "\u3000FF26CC00\r\n", "  FFG54301"});
  EXPECT_EQ(o.out, "接收 430000 kHz\n发射 430000 kHz\n\n");
  EXPECT_EQ(o.err, "代码 \"  FFG54301\" 第 5 个字符 \"G\" 不是十六进制数字（0–9、A–F）\n");
}

TEST(Program, DecodeReadsFullWidthCodes) {
  const Outcome o = run({"decode", "ＦＦＣ５４３０１", "ｆｆ２６ｃｃ００", "ＦＦＧ５４３０１"});
  EXPECT_EQ(o.out, "接收 430000 kHz\n发射 430000 kHz\n\n");
  EXPECT_EQ(o.err, "代码 \"ＦＦＧ５４３０１\" 第 3 个字符 \"Ｇ\" 不是十六进制数字（0–9、A–F）\n");
  EXPECT_EQ(o.status, 1);
}

}  // namespace

namespace {

// Plain lines are coded in one go; every other row field by field. The two
// ways give the same bytes and messages, in every list the tests know.
TEST(Program, ListsComeOutTheSameLineByLineAndFieldByField) {
  std::vector<std::string> lists = {
      "name,rx,tx\r\nA,430000,430000,x\nB,430000\n#\n\nC,\"430,5\",1,2,3\r\nD,430000;430000\rE,1,2",
      "a;rx;tx\nA;430000,5;435000;\xCB\xC4\n",
      "Location,Frequency,Duplex,Offset\n0,430.000000,+,5.000000\n1,x,split,\n",
      "rx,tx\n" + std::string(5000, '4') + ",430000\n",
      "rx,name,tx\n430012.5,a,435000\n430000,,435000.49\n430000,b\n430000,c,435000,d,e\n435000,x,430000\r\n",
      "tx\trx\tname\n430000\t435000\t频道\n430000\t4350000\tx\n430000\t435000\n",
      "rx;tx;a;b\n430000;435000;1;2;3;4\n430000,5;435000\n430000; 435000\n",
      "c" + std::string(40, ',') + "rx,tx\n" + std::string(40, ',') + "430000,435000\n" + std::string(40, ',') +
          "430000,435000,1\n",
      "名称,接收频率,发射频率\n#1,430000,435000\n# note\nA,446.025,430000\nB,430000,446.025 MHz\n",
      "#;x;rx (kHz);tx\n1;430000;435000\n#2;430000;435000\n",
      far_channel,
  };
  // A long list, so that rows cross the ends of read and write blocks, of
  // rows of every shape above.
  std::string mixed = "name,rx,tx\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string rx = std::to_string(400000 + 25 * (i % 4801));
    const std::string tx = std::to_string(520000 - 13 * (i % 9000));
    const char* const rows[] = {",", ",\"q\"", ",x,", ",\rx", ",.5,"};
    mixed += "CH" + std::to_string(i) + "," + rx + "," + tx;
    if (i % 7 == 0) mixed += rows[(i / 7) % 5];
    mixed += i % 11 == 0 ? "\r\n" : "\n";
  }
  lists.push_back(mixed);
  for (const char* name : {"chirp.csv", "khz.csv", "bad_header.csv", "chinese.csv", "units.csv", "rt_systems.csv",
                           "rt_offsets.csv", "kg_uv.csv", "anytone.csv", "opengd77.csv", "opengd77_semicolons.csv",
                           "dm32uv.csv", "gd77.csv", "repeaterbook.csv", "icom.csv", "spreadsheet.csv"}) {
    std::ifstream file(name, std::ios::binary);
    lists.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  for (const std::string& list : lists) {
    SCOPED_TRACE(testing::PrintToString(list.substr(0, 40)));
    const auto coded = [&](bool plain_lines) {
      zelvo::text::TextInput in(list);
      zelvo::text::TextOutput out;
      zelvo::lists::ProblemList problems;
      zelvo::lists::ListResult result;
      {
        zelvo::text::Writer out_writer(out);
        result = zelvo::lists::code_channel_list(in, out_writer, problems, plain_lines);
      }
      std::string said;
      for (const zelvo::lists::RowProblem& problem : problems.problems)
        said += zelvo::messages::row_problem_message(zelvo::messages::Language::chinese, problem) + '\n';
      if (result.header) said += zelvo::messages::header_problem_message(zelvo::messages::Language::chinese, *result.header);
      return Outcome{out.text, said, result.every_row_coded ? 0 : 1};
    };
    const Outcome plain = coded(true);
    const Outcome by_field = coded(false);
    EXPECT_EQ(plain.out, by_field.out);
    EXPECT_EQ(plain.err, by_field.err);
    EXPECT_EQ(plain.status, by_field.status);
  }
}

}  // namespace

namespace {

// A list's message of a refused entry is gathered apart from the one a pair
// of entries gets, and a long list's apart from a single row's; for every
// kind of number, and every row's channel, they must still say the same,
// the channel quoted as any text is.
TEST(Program, ListAndPairSayTheSameOfARefusal) {
  const std::string channels[] = {
      "", "5", "信道 \"A\"\\", std::string(60, 'x'), std::string(40, '\x1B'), "\xFF\xFE" + std::string(50, 'y')};
  for (const std::string& channel : channels) {
    for (const char* entry : {"430010", "-0", "0", "0.5", "-1", "399975", "520025", "999999999999999",
                              "1000000000000000", "-999999999999999.9", "1e20", "1e300", "430012.5", "abc", ""}) {
      for (const zelvo::Kind kind : {zelvo::Kind::receive, zelvo::Kind::transmit}) {
        SCOPED_TRACE(entry);
        SCOPED_TRACE(channel);
        const std::string text(entry);
        const zelvo::Encoded encoded = zelvo::encode(std::u16string(text.begin(), text.end()), kind);
        ASSERT_TRUE(encoded.refusal);
        zelvo::lists::RowProblem problem;
        problem.kind = zelvo::lists::RowProblem::Kind::refused;
        problem.line = std::numeric_limits<std::uint64_t>::max();
        problem.cell = entry;
        problem.entry = kind;
        problem.refusal = *encoded.refusal;
        problem.channel = channel;
        const std::string place = channel.empty() ? "" : "（信道 " + zelvo::messages::quoted_utf8(channel) + "）";
        EXPECT_EQ(zelvo::messages::row_problem_message(zelvo::messages::Language::chinese, problem),
                  "第 18446744073709551615 行" + place + "：" +
                      zelvo::messages::refusal_message(zelvo::messages::Language::chinese, kind, *encoded.refusal, entry));
        // A long list says it by its own path, in either language.
        for (const auto language : {zelvo::messages::Language::chinese, zelvo::messages::Language::english}) {
          std::string said;
          zelvo::messages::append_row_problem_message(said, zelvo::messages::RowWords(language), problem);
          EXPECT_EQ(said, zelvo::messages::row_problem_message(language, problem));
        }
      }
    }
  }
}

}  // namespace
