/*
 * Entry point of berview: arranges for unfinished files to be removed on signals, passes the
 * arguments after the program name to RunBerview, and turns any exception that escapes it into a
 * message on standard error and exit status 1.
 */
#include "berview_run.h"
#include "platform/atomic_file.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  platform::RemoveUnfinishedFilesOnSignals();
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return berview::RunBerview(args, stdin, stdout, stderr);
  } catch (const std::bad_alloc&) {
    std::fputs("berview: out of memory\n", stderr);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "berview: %s\n", failure.what());
  }
  return 1;
}
