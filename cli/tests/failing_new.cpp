// For the console tests: the tool as shipped, but with an allocator that
// fails, as a full memory does, for every request of at least
// ZELVO_TEST_FAILING_NEW bytes (0: every request; unset: none), and then
// ends as the shipped one does; or, for "abort", ends the first request by
// abort, as a failed check of the C++ library ends the tool.
#include <cstdlib>
#include <new>
#include <string_view>

#include "zelvo/out_of_memory.hpp"

namespace {

const char* failing_text() { return std::getenv("ZELVO_TEST_FAILING_NEW"); }

std::size_t failing_size() {
  const char* text = failing_text();
  return text ? std::strtoul(text, nullptr, 10) : static_cast<std::size_t>(-1);
}

}  // namespace

void* operator new(std::size_t size) {
  static const bool aborts = failing_text() && std::string_view(failing_text()) == "abort";
  static const std::size_t failing = failing_size();
  if (aborts) std::abort();
  if (size >= failing) zelvo::out_of_memory();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  zelvo::out_of_memory();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
