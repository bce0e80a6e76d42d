#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zelvo/lists/channel_list.hpp"
#include "zelvo/text/byte_streams.hpp"

// What of a row coded before must wait past a few MiB for the cells its
// codes are made from is put aside in the scratch the caller gives, and a
// scratch that refuses it stops the list.
namespace {

using zelvo::text::IoError;

// Scratch in memory that counts what it was given, and refuses it when
// told to.
class CountingScratch final : public zelvo::text::Scratch {
 public:
  explicit CountingScratch(std::optional<IoError> refusal = std::nullopt) : refusal_(refusal) {}
  std::optional<IoError> append(std::string_view data) override {
    if (refusal_) return refusal_;
    given += data.size();
    return kept_.append(data);
  }
  std::optional<IoError> read_at(std::uint64_t offset, std::span<char> buffer) override {
    return kept_.read_at(offset, buffer);
  }
  void clear() override { kept_.clear(); }
  std::uint64_t given = 0;

 private:
  zelvo::text::TextScratch kept_;
  std::optional<IoError> refusal_;
};

struct Coded {
  std::string out;
  zelvo::lists::ListResult result;
  std::size_t problems = 0;
};

Coded code(const std::string& list, zelvo::text::Scratch* scratch) {
  zelvo::text::TextInput in(list, 1000);
  zelvo::text::TextOutput out;
  zelvo::lists::ProblemList problems;
  Coded coded;
  {
    zelvo::text::Writer writer(out);
    coded.result = zelvo::lists::code_channel_list(in, writer, problems, true, scratch);
  }
  coded.out = out.text;
  coded.problems = problems.problems.size();
  return coded;
}

std::string with(std::string text, const std::string& cell) {
  for (std::size_t at = 0; (at = text.find("@@", at)) != std::string::npos; at += cell.size()) text.replace(at, 2, cell);
  return text;
}

// Each list with a 6 MiB cell where "@@" stands comes out as with a short
// one, the long cell in its place. The scratch gets no more than what of
// each row waited for its frequency cells, and no less than what of that
// stood past the 4 MiB held in memory; nothing when no byte had to wait
// that long: an old code, which is replaced, or a cell after them.
TEST(ScratchRows, HoldOnlyWhatWaitsForTheFrequencies) {
  const std::string long_cell(6 << 20, 'x');
  const std::uint64_t cell = long_cell.size();
  const std::uint64_t memory = std::uint64_t{4} << 20;
  const struct {
    const char* list;
    std::uint64_t least;  // put aside at least this many bytes
    std::uint64_t most;
  } cases[] = {
      {"rx_code,tx_code,note,rx,tx\nOLD,OLD,@@,430000,431000\nOLD,OLD,B,430025,431025\n", cell - memory, cell + 64},
      {"rx_code,tx_code,note,rx,tx\nOLD,OLD,@@,430000,431000\nOLD,OLD,@@@@,430025,431025\n",
       cell - memory + 2 * cell - memory, 3 * cell + 128},
      {"rx_code,tx_code,a,b,rx,tx\nOLD,OLD,@@,@@,430000,431000\n", 2 * cell - memory, 2 * cell + 64},
      {"rx_code,tx_code,note,rx,tx\n#a,OLD,@@,430000,431000\n#@@\n", 2 * (cell - memory), 2 * cell + 128},
      {"rx_code,tx_code,note,rx,tx\nOLD,OLD,\"@@", cell - memory, cell + 64},
      {"rx_code,tx_code,note,rx,tx\n@@,OLD,A,430000,431000\n", 0, 0},
      {"name,rx,tx,rx_code,tx_code,note\nA,430000,431000,@@,OLD,@@\n", 0, 0},
      {"rx_code,tx_code,rx,tx,note\nOLD,OLD,430000,431000,@@\n", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    const Coded short_cell = code(c.list, nullptr);
    CountingScratch scratch;
    const Coded long_one = code(with(c.list, long_cell), &scratch);
    EXPECT_TRUE(long_one.out == with(short_cell.out, long_cell)) << "wrote " << long_one.out.size() << " bytes";
    EXPECT_EQ(long_one.problems, short_cell.problems);
    EXPECT_FALSE(long_one.result.hold_fault);
    EXPECT_GE(scratch.given, c.least);
    EXPECT_LE(scratch.given, c.most);
  }
}

// A scratch that refuses stops the list at the row it was needed for:
// the rows before it are written, none after, and the fault is said.
TEST(ScratchRows, ARefusingScratchStopsTheList) {
  const std::string head = "rx_code,tx_code,note,rx,tx\n";
  const std::string before = "OLD,OLD,A,430000,431000\n";
  const std::string list =
      head + before + "OLD,OLD," + std::string(5 << 20, 'x') + ",430000,431000\n" + "OLD,OLD,C,430025,431025\n";
  for (const IoError::Reason reason : {IoError::Reason::disk_full, IoError::Reason::not_found}) {
    CountingScratch scratch(IoError{reason, 28});
    const Coded coded = code(list, &scratch);
    ASSERT_TRUE(coded.result.hold_fault);
    EXPECT_EQ(coded.result.hold_fault->reason, reason);
    const std::string written = head + "FFC54301,FF26AC01,A,430000,431000\n";
    EXPECT_EQ(coded.out.substr(0, written.size()), written);
    EXPECT_EQ(coded.out.find("C,430025"), std::string::npos);
    EXPECT_LE(coded.out.size(), std::size_t{5} << 20);
  }
}

}  // namespace
