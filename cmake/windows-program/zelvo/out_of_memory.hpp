#pragma once

// How a shipped Windows program ends when memory runs out. The programs are
// built without exceptions, so their allocator (allocation.cpp beside this
// folder) calls this in place of throwing; each program says it its own way.
namespace zelvo {

// Says that memory ran out, then ends the program with status 2. Never
// returns; never throws; asks for no memory.
[[noreturn]] void out_of_memory();

}  // namespace zelvo
