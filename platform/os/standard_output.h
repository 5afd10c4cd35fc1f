#pragma once
// Whether what a program printed reached its standard output. A full disk or
// a closed file makes printing fail only when the buffer is written out, long
// after printf said it was done; so a program that prints checks at its end,
// as the GNU tools do, and a lost output is an error, not a success.

#include <string_view>

namespace naipera::platform::os {

// Writes out and closes standard output (the C stream, with what std::cout
// gave it). When that fails, says so in one line on stderr, "<program>: ...",
// and gives 1; otherwise gives `code`.
int finishStandardOutput(std::string_view program, int code);

}  // namespace naipera::platform::os
