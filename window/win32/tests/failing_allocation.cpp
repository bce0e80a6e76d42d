// For the out-of-memory test: zelvo.exe's allocator as shipped, but with
// no memory for requests of ZELVO_TEST_FAILING_NEW bytes and more (unset:
// none fails).
#include <cstdlib>
#include <new>

#include "zelvo/out_of_memory.hpp"

namespace {

std::size_t failing_size() {
  const char* text = std::getenv("ZELVO_TEST_FAILING_NEW");
  return text ? std::strtoul(text, nullptr, 10) : static_cast<std::size_t>(-1);
}

void* allocate(std::size_t size) {
  static const std::size_t failing = failing_size();
  if (size < failing) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
  }
  zelvo::out_of_memory();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
