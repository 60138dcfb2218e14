#pragma once
// The entry point every fuzz target defines. The same target links either libFuzzer (a clang
// build with -DNC_LIBFUZZER=ON, for long runs) or FuzzDriver.cpp, our own seeded mutator, which
// the suite runs briefly in every build.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
