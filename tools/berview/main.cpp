#include "berview_run.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return berview::RunBerview(args, stdin, stdout, stderr);
}
