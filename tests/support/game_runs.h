// Helpers of the games' in-process program tests: the level file as the program sees it (the
// run of an entry with a key script is RunEntryWithKeys in test_support.h).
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
#include "tests/support/test_support.h"

namespace vpc::test {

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
