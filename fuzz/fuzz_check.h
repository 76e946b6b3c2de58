#pragma once

#include <cstdio>

// Invariant check shared by the libFuzzer targets and the replay test. A
// violation names the broken condition and traps, so libFuzzer saves the
// input as a crash and the replay program dies with the same message.
#define FUZZ_REQUIRE(condition)                                                                \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "%s:%d: invariant violated: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                                        \
    }                                                                                          \
  } while (false)
