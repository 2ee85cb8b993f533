// Running one program from the menu, and asking for the disk that holds a missing file.
#pragma once

#include <string>

// Runs a program of this package with the argument text as its whole command line and keeps
// its exit code in LastExitCode. The title song stops first and starts again from its
// beginning afterwards. A program that stays missing (the user gave up with Esc) counts as
// exit code 1, and so does one that cannot be started.
void RunProgram(const std::string& programName, const std::string& argumentText);

// True when the file is there, asking for the right disk as long as it is not and the user
// does not give up with Esc. Program names (7 characters or more, the 7th being the game digit)
// count as there only when they are programs of this package, so nothing else found on a disk
// is ever started; they are looked for in the current directory. Shorter names are data files,
// looked for on DataDrive; their prompt asks for the data disk in drive B and makes "B:" the
// DataDrive from then on. The prompt box is left on the screen for the caller to repaint.
bool EnsureFilePresent(const std::string& name);
