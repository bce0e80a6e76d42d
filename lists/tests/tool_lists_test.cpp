/*
 * Codes the fixture lists and checks that the codes handed on for each row decode to the kHz pairs
 * set down in a table. The sink decodes while the coder runs, checks that the first code is a
 * receive code and the second a transmit code, and turns empty and placeholder codes into two
 * marker values. One comparison of pairs then covers good, missing and refused frequencies, in row
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "zelvo/decode.hpp"
#include "zelvo/lists/channel_list.hpp"
#include "zelvo/lists/list_records.hpp"
#include "zelvo/text/byte_streams.hpp"

// The exports of the programming tools, each written from the header the
// tool publishes: every row's codes decode back to the frequencies its
// cells hold, read here by hand.
namespace {

constexpr std::int32_t no_code = 0;       // an empty code cell
constexpr std::int32_t placeholder = -1;  // a refused frequency

class Codes final : public zelvo::lists::ListSink {
 public:
  Needs needs() const override { return {true, false}; }
  void record(const zelvo::lists::ListRecord& record) override {
    // Header and note records are passed over, while a row with a refused frequency still counts
    // and shows up as a placeholder in the table.
    if (record.kind != zelvo::lists::ListRecord::Kind::row) return;
    rows.emplace_back(khz(record.codes[0], zelvo::Kind::receive), khz(record.codes[1], zelvo::Kind::transmit));
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;

 private:
  static std::int32_t khz(std::string_view code, zelvo::Kind kind) {
    if (code.empty()) return no_code;
    // Widens the code one char at a time, which is right for ASCII text only.
    const zelvo::Decoding decoding = zelvo::decode(std::u16string(code.begin(), code.end()));
    EXPECT_EQ(decoding.kind, kind) << code;
    // The only fault accepted is the placeholder one; any other fails the test, though the row is
    // still kept so that later pairs stay in step.
    if (decoding.fault) {
      EXPECT_EQ(decoding.fault->reason, zelvo::CodeFault::Reason::placeholder) << code;
      return placeholder;
    }
    return decoding.frequency_khz;
  }
};

TEST(ToolLists, EveryRowsCodesDecodeToItsFrequencies) {
  const struct {
    const char* file;
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
  } cases[] = {
      {"opengd77.csv", {{431400, 431400}, {439200, 431600}, {placeholder, placeholder}, {462550, 462550}}},
      {"opengd77_semicolons.csv", {{431400, 431400}, {439200, 431600}, {431400, 431400}}},
      {"dm32uv.csv", {{431000, 431000}, {439200, 431600}, {462550, no_code}, {placeholder, no_code}}},
      {"gd77.csv", {{431000, 431000}, {439200, 431600}, {511975, 519975}, {placeholder, placeholder}}},
      {"repeaterbook.csv", {{444925, 449925}, {442100, 447100}, {449575, 444575}, {placeholder, placeholder}}},
      {"icom.csv",
       {{430000, 430000}, {439200, 444200}, {445000, 440000}, {446025, 446025}, {431000, placeholder}}},
      {"spreadsheet.csv", {{430000, 435000}, {placeholder, 430000}, {431000, 431000}, {431025, placeholder}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream file(std::filesystem::path(ZELVO_LIST_FIXTURES) / c.file, std::ios::binary);
    const std::string list{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as an empty string, so this stops the test before the
    // coder is blamed for it.
    ASSERT_FALSE(list.empty());
    zelvo::text::TextInput in(list);
    zelvo::text::TextOutput out;
    Codes codes;
    zelvo::lists::ListResult result;
    {
      zelvo::text::Writer writer(out);
      result = zelvo::lists::code_channel_list(in, writer, codes, true);
    }
    ASSERT_FALSE(result.header.has_value());
    EXPECT_EQ(codes.rows, c.rows);
  }
}

}  // namespace
