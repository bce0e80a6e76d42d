// Any bytes as a compiled catalogue (the MO form), and a text to look up in
// it: the first byte is the text's length, the text follows, the image is
// the rest. The reader reads nothing outside the image, and what it finds
// lies inside it; an image it finds empty gives nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "zelvo/messages/catalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t length = data[0] < size - 1 ? data[0] : size - 1;
  const std::string_view original(reinterpret_cast<const char*>(data + 1), length);
  // A buffer of the image's own size, so that a read past it is seen.
  const std::vector<unsigned char> image(data + 1 + length, data + size);
  const zelvo::messages::Catalogue catalogue(image);
  const std::optional<std::string_view> found = catalogue.find(original);
  if (!found) return 0;
  if (catalogue.size() == 0) std::abort();
  const auto* first = reinterpret_cast<const char*>(image.data());
  if (found->data() < first || found->data() + found->size() > first + image.size()) std::abort();
  return 0;
}
