// For the console tests: the tool as shipped, but with an allocator that
// fails, as a full memory does, for every request of at least
// ZELVO_TEST_FAILING_NEW bytes (0: every request; unset: none).
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::size_t failing_size() {
  const char* text = std::getenv("ZELVO_TEST_FAILING_NEW");
  return text ? std::strtoul(text, nullptr, 10) : static_cast<std::size_t>(-1);
}

}  // namespace

void* operator new(std::size_t size) {
  static const std::size_t failing = failing_size();
  if (size >= failing) throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
