// What the fuzz targets share: a fresh machine for every input, headless, with drive C: a
// folder holding a copy of the generated package in which one file is replaced by the input,
// and a program entry or a body run on it for a bounded stretch of machine time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/programs.h"

namespace fuzz {

// The timer ticks of about a minute of machine time.
constexpr uint64_t kTicksPerMinute = 1092;

// This process's copy of the package: drive C: of every run.
const std::string& PackageCopy();
// The input written as the package file `name` (an 8.3 name of the copy) for the next runs.
void PutFile(const std::string& name, const uint8_t* data, size_t size);
// The package's own file back (or none, when the package has none).
void RestoreFile(const std::string& name);

// The entry run on a fresh machine with the command tail and the key script's keys, stopped
// after maxTicks timer ticks; the exit code (124 when stopped) and the machine time at the end.
struct Run {
    int exitCode = -1;
    uint64_t endedAtNs = 0;
};
Run RunEntry(vpc::ProgramEntry entry, const std::string& tail, const std::string& keys, uint64_t maxTicks);
// A game's run ended as a game may: 0, 1 (Esc) or 124 (still running when stopped, as a game
// left to itself is); any other code aborts the fuzz run with a report.
void ExpectGameEnd(const Run& run, const char* what);
// The body run as a program with the command tail that has started graphics on the named
// driver ("SVGA256", "CGA"), on a fresh machine whose drive C: is the copy.
int RunInGraphics(const char* driverName, const std::function<void()>& body, uint64_t maxTicks,
                  const std::string& tail = "");

}  // namespace fuzz
