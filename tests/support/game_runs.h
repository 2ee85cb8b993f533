// Helpers of the games' in-process program tests: a program entry run on the test machine with
// a key script and a host that looks at its frames, and the level file as the program sees it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "games/balloon/frame/frame.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace vpc::test {

// Runs the entry on m with drive C: the folder, the random seed 7 and the keys (of the key
// script language) queued, the host looking at every frame; the program's exit code.
inline int RunEntryWithKeys(Machine& m, ProgramEntry entry, const std::string& dir, const std::string& tail,
                            const std::string& keys, Host& host, uint64_t maxTicks) {
    MapDrive(m, 'C', dir);
    m.hasSeed = true;
    m.seed = 7;
    m.maxNs = TicksToNs(maxTicks);
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(keys, script, error)) << error;
    std::stable_sort(script.scans.begin(), script.scans.end(), [](const ScriptScan& a, const ScriptScan& b) { return a.at < b.at; });
    for (const ScriptScan& s : script.scans) QueueScanCode(s.code, s.at);
    m.host = &host;
    int code = RunProgramEntry(ProgramInfo{"GAME.EXE", entry}, tail);
    if (m.stopping) code = m.stopCode;
    m.host = nullptr;
    return code;
}

// The game's open level file, whole, as the program sees it now.
inline std::vector<uint8_t> OpenLevelFileBytes() {
    DosFile& f = gameframe::Frame().levelFile;
    const int32_t size = FileSize(f);
    std::vector<uint8_t> b(static_cast<size_t>(size));
    Seek(f, 0);
    if (size > 0) BlockRead(f, b.data(), static_cast<uint32_t>(size));
    return b;
}

}  // namespace vpc::test
