// The module imports nothing, so it has no console to write to: where the C++
// runtime would print why it gives up (a failed allocation, a broken
// precondition) and stop, it traps, and the page sees the trap as an
// exception from the call.
#include <__verbose_abort>
#include <cstddef>
#include <cstdlib>
#include <new>

_LIBCPP_BEGIN_NAMESPACE_STD
[[noreturn]] void __libcpp_verbose_abort(const char*, ...) noexcept { __builtin_trap(); }
_LIBCPP_END_NAMESPACE_STD

namespace {
void* allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) __builtin_trap();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// The same for the C library's standard streams, which the module has none
// of: its formatting code names stderr for a warning the module never
// meets, and the streams would otherwise bring the system's file calls in
// as imports. A pure virtual call, whose report goes to stderr, traps too.
extern "C" {
struct _IO_FILE;
[[noreturn]] std::size_t __stdio_write(_IO_FILE*, const unsigned char*, std::size_t) { __builtin_trap(); }
[[noreturn]] int __stdio_close(_IO_FILE*) { __builtin_trap(); }
[[noreturn]] long long __stdio_seek(_IO_FILE*, long long, int) { __builtin_trap(); }
[[noreturn]] void __cxa_pure_virtual() { __builtin_trap(); }
}
