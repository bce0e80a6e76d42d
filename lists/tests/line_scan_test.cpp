#include "zelvo/lists/line_scan.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zelvo::lists::LineScan;
using zelvo::lists::scan_plain_line;

// What a scan should find, worked out one byte at a time.
struct Expected {
  bool plain = false;
  std::size_t length = 0;
  std::size_t end_length = 0;
  std::vector<std::size_t> separators;
};

Expected by_bytes(std::string_view text, char separator) {
  Expected e;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator) e.separators.push_back(i);
    if (text[i] == '\n' || text[i] == '\r' || text[i] == '"') {
      e.length = i;
      e.end_length = text[i] == '\n' ? 1 : 2;
      e.plain = text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
      return e;
    }
  }
  return e;
}

// The line end and separators a scan found are those byte by byte.
void expect_found(bool plain, const LineScan& scan, const Expected& e) {
  ASSERT_EQ(plain, e.plain);
  if (!plain) return;
  EXPECT_EQ(scan.length, e.length);
  EXPECT_EQ(scan.end_length, e.end_length);
  ASSERT_EQ(scan.separators, e.separators.size());
  for (std::size_t k = 0; k < e.separators.size() && k < LineScan::kept; ++k) EXPECT_EQ(scan.at[k], e.separators[k]);
}

void expect_scan(std::string_view text, char separator) {
  SCOPED_TRACE(testing::PrintToString(std::string(text)) + " separator " + std::to_string(separator));
  const Expected e = by_bytes(text, separator);
  {
    // The scan by words alone, from the start, as a processor without
    // sixteen-byte compares scans every line.
    SCOPED_TRACE("by words");
    LineScan scan;
    scan.separators = 0;
    expect_found(zelvo::lists::line_scan_detail::scan_from(text, separator, 0, scan), scan, e);
  }
  LineScan scan;
  const bool plain = scan_plain_line(text, separator, scan);
  expect_found(plain, scan, e);
  if (testing::Test::HasFatalFailure() || !plain) return;
  // Every field the scan can give is the text between separators.
  const std::string_view line = text.substr(0, scan.length);
  std::size_t begin = 0;
  for (std::size_t index = 0; index <= e.separators.size(); ++index) {
    const std::size_t end = index < e.separators.size() ? e.separators[index] : line.size();
    std::string_view field;
    if (scan.field(line, index, field)) {
      EXPECT_EQ(field, line.substr(begin, end - begin)) << index;
    } else {
      EXPECT_GE(index, LineScan::kept) << index;
    }
    begin = end + 1;
  }
  std::string_view beyond;
  EXPECT_FALSE(scan.field(line, e.separators.size() + 1, beyond));
}

TEST(LineScan, FindsLineEndsAndSeparatorsAsByteByByte) {
  const std::vector<std::string> lines = {
      "CH0000001,501150,438850\n",
      "CH0000001,501150,438850\r\nnext,1,2\n",
      "a;430000;435000\n",
      "a\t430000\t435000\n",
      "\n",
      ",,,\n",
      "no line end",
      "lone\rcr,1\n",
      "cr at the end\r",
      "quote,\"430000\",1\n",
      "频道一,430000,435000\n",
      "\xFF\xFE\x80,\x2C\x3B\x09,\n",
      std::string(40, ',') + "\n",
      std::string(31, ';') + "x\n",
      std::string(32, ';') + "x\n",
      std::string(5000, '4') + ",430000\n",
  };
  for (const std::string& line : lines) {
    for (const char separator : {',', ';', '\t'}) expect_scan(line, separator);
  }
}

TEST(LineScan, EveryByteInEveryPlace) {
  // A byte of each value at each place of a line, so that it lands in each
  // lane of a word, in the whole words and in the bytes after them.
  const std::string base = "CH0000001,501150,438850;7\t8";
  for (std::size_t place = 0; place < base.size(); ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string line = base;
      line[place] = static_cast<char>(byte);
      line += "\r\nrest\n";
      for (const char separator : {',', ';', '\t'}) {
        expect_scan(line, separator);
        expect_scan(std::string_view(line).substr(0, place + 1), separator);
      }
    }
  }
}

}  // namespace
