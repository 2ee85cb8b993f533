// Every program of the package by its DOS name, in one table (registry.cpp). The menu's
// executable carries them all, so that each program the menu runs is one of ours; every other
// executable carries its own program only.
#pragma once

#include <vector>

#include "platform/programs.h"

namespace programs {

// The table's programs, in its order.
const std::vector<vpc::ProgramInfo>& PackagePrograms();
// The table's line of an entry of programs/entries.h.
const vpc::ProgramInfo& PackageProgram(vpc::ProgramEntry entry);

}  // namespace programs
