// Every program of the package by its DOS name, in one list: the menu executable carries them
// all, so that each program the menu runs is one of ours. A program added to the package is
// one line in registry.cpp.
#pragma once

#include <vector>

#include "platform/programs.h"

namespace programs {

const std::vector<vpc::ProgramInfo>& PackagePrograms();

}  // namespace programs

// The menu program's entry (prog_menu.cpp).
namespace blokmenu {
void BlokmenuMain();
}  // namespace blokmenu
