// The floor of a channel list's trip through `zelvo-code csv`: the list
// read block by block, and for each block as many bytes written to
// standard output, and to standard error, as zelvo-code writes there for
// that share of the list, in blocks no larger than its own, with nothing
// worked out: the block read, over again where more is wanted.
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

constexpr std::size_t block = std::size_t{1} << 16;  // zelvo-code's reads and writes

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// wanted bytes to fd, taken from data over and over.
bool put(int fd, const char* data, std::size_t size, std::uint64_t wanted) {
  while (wanted > 0) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, size));
    if (!write_all(fd, data, count)) return false;
    wanted -= count;
  }
  return true;
}

struct Stream {
  int fd;
  std::uint64_t total;  // to write in all
  std::uint64_t written = 0;

  // Up to the share of total that read of the list's size bytes are due.
  bool catch_up(const char* data, std::size_t size, std::uint64_t read, std::uint64_t list_size) {
    const std::uint64_t due = list_size == 0 ? total : total * read / list_size;
    if (!put(fd, data, size, due - written)) return false;
    written = due;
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
  Stream streams[] = {{STDOUT_FILENO, std::strtoull(argv[2], nullptr, 10)},
                      {STDERR_FILENO, argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0}};
  std::vector<char> piece(block);
  std::uint64_t read = 0;
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0) return 2;
    if (got == 0) break;
    read += static_cast<std::uint64_t>(got);
    for (Stream& s : streams) {
      if (!s.catch_up(piece.data(), static_cast<std::size_t>(got), std::min(read, list_size), list_size)) return 2;
    }
  }
  for (Stream& s : streams) {
    if (!s.catch_up(piece.data(), piece.size(), list_size, list_size)) return 2;
  }
  return 0;
}
