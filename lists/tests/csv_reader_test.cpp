#include "zelvo/lists/csv_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zelvo::lists::CsvField;
using zelvo::lists::CsvReader;
using zelvo::lists::CsvRecord;
using Kind = CsvRecord::Kind;

struct Read {
  std::vector<CsvRecord> records;
  std::vector<std::vector<std::string>> fields;
  std::string copy;  // what went to raw, with the line ends put back
};

// The next record, every byte copied to raw and each field handed to on_field.
template <typename OnField>
bool next(CsvReader& reader, zelvo::text::Writer& raw, OnField on_field, CsvRecord& record) {
  zelvo::lists::CopyingSink sink(raw, on_field);
  return reader.next(raw, sink, record);
}

Read read_from(zelvo::text::Input& in) {
  zelvo::text::TextOutput copy;
  zelvo::text::Writer raw(copy);
  CsvReader reader(in);
  Read out;
  CsvRecord record;
  std::vector<std::string> fields;
  while (next(
      reader, raw, [&](const CsvField& f) { fields.emplace_back(f.value); }, record)) {
    raw << record.line_end;
    out.records.push_back(record);
    out.fields.push_back(fields);
    fields.clear();
  }
  raw.flush();
  out.copy = copy.text;
  return out;
}

Read read_all(const std::string& text) {
  zelvo::text::TextInput in(text);
  return read_from(in);
}

TEST(CsvReader, SplitsRecordsAndUndoesQuotes) {
  const struct {
    std::string text;
    std::vector<std::vector<std::string>> fields;
    std::vector<std::uint64_t> lines;
  } cases[] = {
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"a\rb\r", {{"a"}, {"b"}}, {1, 2}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}, {1}},
      {"\"one\ntwo\",b\nc\n", {{"one\ntwo", "b"}, {"c"}}, {1, 3}},
      {"\"one\r\ntwo\"\r\nc\r\n", {{"one\r\ntwo"}, {"c"}}, {1, 3}},
      {",,\n", {{"", "", ""}}, {1}},
      {"\"\"\n", {{""}}, {1}},
      {"a\"b,c\n", {{"a\"b", "c"}}, {1}},      // a quote inside a field is kept
      {"\"a\"b,c\n", {{"ab", "c"}}, {1}},      // and so is text after a closing quote
      {" \"a\",b\n", {{" \"a\"", "b"}}, {1}},  // a blank first: not a quoted field
      {"\xEF\xBB\xBFLocation,x\n", {{"Location", "x"}}, {1}},
      {"\xEF\xBB"
       "x\n",
       {{"\xEF\xBBx"}},
       {1}},  // half a mark is text
      {"a,\xEF\xBB\xBF\n", {{"a", "\xEF\xBB\xBF"}}, {1}},
      {"\"open,end\n", {{"open,end\n"}}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const Read r = read_all(c.text);
    EXPECT_EQ(r.fields, c.fields);
    ASSERT_EQ(r.records.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(r.records[i].line, c.lines[i]);
  }
}

TEST(CsvReader, CommentsAndBlankLinesStandAlone) {
  const Read r = read_all("#a,\"b\n\n\r\nx,y\n# c\r\n");
  ASSERT_EQ(r.records.size(), 5u);
  const Kind kinds[] = {Kind::comment, Kind::blank, Kind::blank, Kind::fields, Kind::comment};
  const char* ends[] = {"\n", "\n", "\r\n", "\n", "\r\n"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(r.records[i].kind, kinds[i]) << i;
    EXPECT_EQ(r.records[i].line_end, ends[i]) << i;
    EXPECT_EQ(r.records[i].line, i + 1) << i;
  }
  // A "#" line's quote ends with the line.
  EXPECT_EQ(r.fields[0], (std::vector<std::string>{"#a", "b"}));
}

TEST(CsvReader, TellsWhenTheInputEndsInsideQuotes) {
  EXPECT_TRUE(read_all("a,\"b\n").records.at(0).open_quote);
  EXPECT_FALSE(read_all("a,\"b\"\n").records.at(0).open_quote);
}

// Whatever the input, the records put back together are the input itself.
TEST(CsvReader, CopiesEveryInputThroughByteForByte) {
  const std::string texts[] = {
      "",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF#c\r\na\n",
      "a,\"b\r\nc\"\"\",d\re\n\n\r\r\n",
      std::string("\0,\"\0\"\n\0", 7),
      "\"\"\"",
      "\r",
      "\xFF\xFE,\x80\n",
      std::string(100000, '"'),
      std::string(100000, ','),
      std::string(100000, '\r'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 20)));
    EXPECT_EQ(read_all(text).copy, text);
  }
}

TEST(CsvReader, LongFieldsAreCutAndSaySo) {
  const std::string text = std::string(CsvReader::field_limit + 10, '9') + ",x\n";
  zelvo::text::TextInput in(text);
  zelvo::text::TextOutput copy;
  zelvo::text::Writer raw(copy);
  CsvReader reader(in);
  CsvRecord record;
  std::vector<CsvField> fields;
  std::vector<std::string> values;
  ASSERT_TRUE(next(
      reader, raw,
      [&](const CsvField& f) {
        fields.push_back(f);
        values.emplace_back(f.value);
      },
      record));
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_TRUE(fields[0].cut);
  EXPECT_EQ(values[0].size(), CsvReader::field_limit);
  EXPECT_FALSE(fields[1].cut);
  EXPECT_EQ(values[1], "x");
}

TEST(CsvReader, StopsAtTheByteLimit) {
  zelvo::text::TextInput in("a,b\n" + std::string(1000, 'x') + "\n");
  zelvo::text::TextOutput copy;
  zelvo::text::Writer raw(copy);
  CsvReader reader(in);
  reader.stop_after(10);
  CsvRecord record;
  const auto ignore = [](const CsvField&) {};
  ASSERT_TRUE(next(reader, raw, ignore, record));
  EXPECT_FALSE(reader.stopped());
  ASSERT_TRUE(next(reader, raw, ignore, record));
  EXPECT_TRUE(reader.stopped());
  raw.flush();
  EXPECT_EQ(copy.text, "a,bxxxxxx");
}

// Records, fields, lines and the copy are the same whether the input comes
// in large blocks or a byte at a time, and across the reader's own blocks.
TEST(CsvReader, ReadsTheSameHoweverTheInputArrives) {
  const std::string long_row = std::string(70000, 'a') + ",\"" + std::string(70000, 'b') + "\n\"\"\",c\r\n";
  const std::string texts[] = {
      "\xEF\xBB\xBFname,rx,tx\r\nA,430000,430000\r\n#c\n\n\"x,\ny\",1,2",
      "\xEF\xBB"
      "x\n",
      "\xEF",
      "a\"b,\"c\"\"d\"e\r\rf",
      long_row,
      long_row + long_row,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 20)));
    const Read whole = read_all(text);
    zelvo::text::TextInput trickle(text, 1);
    const Read trickled = read_from(trickle);
    EXPECT_EQ(whole.copy, text);
    EXPECT_EQ(trickled.copy, text);
    EXPECT_EQ(trickled.fields, whole.fields);
    ASSERT_EQ(trickled.records.size(), whole.records.size());
    for (std::size_t i = 0; i < whole.records.size(); ++i) {
      EXPECT_EQ(trickled.records[i].line, whole.records[i].line) << i;
      EXPECT_EQ(trickled.records[i].line_end, whole.records[i].line_end) << i;
      EXPECT_EQ(trickled.records[i].field_count, whole.records[i].field_count) << i;
    }
  }
  // Fields longer than the reader keeps, quoted or not, are cut where the
  // limit falls; the line break inside quotes still counts.
  const Read r = read_all(long_row + "d\n");
  ASSERT_EQ(r.fields.size(), 2u);
  const std::vector<std::string> first = {std::string(CsvReader::field_limit, 'a'),
                                          std::string(CsvReader::field_limit, 'b'), "c"};
  EXPECT_EQ(r.fields[0], first);
  EXPECT_EQ(r.fields[1], std::vector<std::string>{"d"});
  EXPECT_EQ(r.records[1].line, 3u);
}

}  // namespace
