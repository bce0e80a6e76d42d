#pragma once

// What the window does when memory runs out: says so and ends.
namespace zelvo::win32 {

// Shows a message box saying that memory ran out, then ends the program
// with status 2. Never returns; never throws.
[[noreturn]] void out_of_memory();

}  // namespace zelvo::win32
