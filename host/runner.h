// The command line of every program: host options (beginning with --) are taken here; the rest
// is the program's DOS command line. Builds the machine, the host and the sound sink, runs the
// program and returns its exit code.
#pragma once

#include <vector>

#include "platform/programs.h"

namespace vpc {

int HostMain(int argc, char** argv, std::vector<ProgramInfo> programs, const char* programName);

}  // namespace vpc
