// The digest the page's Content-Security-Policy names its script and style
// by: FIPS 180-4's own examples, and messages of every length at which the
// padding takes one block or spills into a second (digests from Python's
// hashlib).
#include "sha256.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Compares what zelvo::web::sha256 returns with known digests, spelled as 64 lower-case hex digits
// so that a mismatch can be read. Texts go through digest_of, while the length cases build their
// own bytes and call hex directly. Each byte gives its high half first, so 0xBA becomes "ba".
std::string hex(const std::array<unsigned char, 32>& digest) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string out;
  for (const unsigned char b : digest) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string digest_of(std::string_view text) {
  return hex(zelvo::web::sha256({reinterpret_cast<const unsigned char*>(text.data()), text.size()}));
}

TEST(Sha256, GivesTheStandardsExamples) {
  EXPECT_EQ(digest_of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(digest_of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the padding no longer fits beside them and takes a second block.
  EXPECT_EQ(digest_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // Exactly 15,625 blocks of 64 bytes, so the padding stands in a block of its own.
  EXPECT_EQ(digest_of(std::string(1'000'000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, PadsAtEveryBlockBoundary) {
  struct Case {
    std::size_t length;  // bytes (7i + 3) mod 256
    std::string_view digest;
  };
  for (const Case& c : {
           // Padding adds at least nine bytes, a marker and an eight-byte length: 55 + 9 fills one
           // block, 56 + 9 needs a second; 119 and 120 do the same one block later.
           Case{55, "e7313d333c272e639f790978283f9eb392e843d0f29b7016828bb1daa4aac70b"},
           Case{56, "4324d65f3c103567f5589c710bc08f8523f929a9272e3af36fc968e52abc6c27"},
           Case{63, "81c80242132f230c3bd41b3e63bbcff16107339549214a99614ff26664625055"},
           Case{64, "39e3d7b6b5d075d37d053ad89b24b41bef4f3c29760c84447cab3f3be1882241"},
           Case{65, "aacca6ff74fdbb296d165a45cecfa04e5127bc008770fbbdd48006f2d2fae95e"},
           Case{119, "9ce7368e4daf32341631b492e80359dc9f594b48453cd0dd5bf0b19279cc177e"},
           Case{120, "7836b787757e95e58b3ca5aec90b1b004e8deba1e50e9675af9cabf1a13a04b5"},
       }) {
    std::vector<unsigned char> bytes(c.length);
    // The cast keeps the low eight bits: i = 36 gives 255, i = 37 gives 262, kept as 6.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    EXPECT_EQ(hex(zelvo::web::sha256(bytes)), c.digest) << c.length << " bytes";
  }
}

}  // namespace
