// The floor of a channel list's trip through `zelvo-code csv`: the list
// read block by block, and as the list is read, as many bytes written to
// standard output, and to standard error, as zelvo-code writes there for
// that share of the list, in blocks of the sizes it writes, with nothing
// worked out: whatever the buffer holds, the blocks read.
//   list_io_floor LIST OUT_BYTES [ERR_BYTES]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t read_block = std::size_t{1} << 16;  // zelvo-code's reads, and its writes of messages
constexpr std::size_t out_block = std::size_t{1} << 18;   // its writes of the coded list

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

struct Stream {
  int fd;
  std::uint64_t total;  // to write in all
  std::size_t block;    // in writes of this many bytes, the last one less
  std::uint64_t written = 0;

  // The whole blocks of the share of total that read of the list's size
  // bytes are due, and at the end all the rest; data holds a block.
  bool catch_up(const char* data, std::uint64_t read, std::uint64_t list_size, bool end) {
    const std::uint64_t due = list_size == 0 ? total : total * read / list_size;
    while (due - written >= block || (end && due > written)) {
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(due - written, block));
      if (!write_all(fd, data, count)) return false;
      written += count;
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: list_io_floor LIST OUT_BYTES [ERR_BYTES]\n", stderr);
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY);
  struct stat facts {};
  if (fd < 0 || ::fstat(fd, &facts) != 0) return 2;
  const auto list_size = static_cast<std::uint64_t>(facts.st_size);
  Stream streams[] = {{STDOUT_FILENO, std::strtoull(argv[2], nullptr, 10), out_block},
                      {STDERR_FILENO, argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0, read_block}};
  // Blocks are read into the start of a buffer that holds a block of
  // output.
  std::vector<char> buffer(out_block);
  std::uint64_t read = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), read_block);
    if (got < 0) return 2;
    if (got == 0) break;
    read += static_cast<std::uint64_t>(got);
    for (Stream& s : streams) {
      if (!s.catch_up(buffer.data(), std::min(read, list_size), list_size, false)) return 2;
    }
  }
  for (Stream& s : streams) {
    if (!s.catch_up(buffer.data(), list_size, list_size, true)) return 2;
  }
  return 0;
}
