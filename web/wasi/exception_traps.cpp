// GoogleTest is built with exceptions on, but the wasm32 C++ runtime has no
// exception support: a throw, which a passing test never reaches, traps.
#include <cstddef>

extern "C" {
void* __cxa_allocate_exception(std::size_t) noexcept { __builtin_trap(); }
[[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { __builtin_trap(); }
}
