#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace berview {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The whole program: reads the arguments after the program name, prints to
// out, reports to err and returns the exit status. "-" reads from in.
int RunBerview(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace berview
