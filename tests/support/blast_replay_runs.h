// Blast contests and their replays run headless: what a run last showed of its game, package
// copies with their slot-3 log, the contests' key scripts and hand-made logs.
#pragma once

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_frame.h"
#include "platform/machine.h"
#include "tests/support/blast_levels.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

namespace blast_replay_runs {

using vpc::test::Bytes;

// Pixel (x, y) of CGA memory: two bits a pixel, the even rows in the first 8 KB.
inline int CgaPixel(const std::array<uint8_t, 16384>& cga, int x, int y) {
    const uint8_t b = cga[static_cast<size_t>((y & 1) * 8192 + (y >> 1) * 80 + x / 4)];
    return (b >> (6 - 2 * (x % 4))) & 3;
}

// The game-over picture fills the top-left cell with a target block: on VGA its outer ring in
// colour 161, on CGA the whole cell solid in colour 1.
inline bool ShowsGameOverPicture(const vpc::Machine& m) {
    if (m.vga[static_cast<size_t>(320 * 10 + 120)] == 161) return true;
    for (int y = 10; y < 18; ++y)
        for (int x = 120; x < 128; ++x)
            if (CgaPixel(m.cga, x, y) != 1) return false;
    return true;
}

// What a run last showed of its game: the score, level and clock, the well's cells, the
// target's cell, CGA memory, and whether the game-over picture came.
struct GameEnd {
    int32_t score = -1;
    int16_t level = -1;
    int minutes = -1, seconds = -1;
    std::vector<uint8_t> well;
    int16_t targetX = 0, targetY = 0;
    std::array<uint8_t, 16384> cga{};
    bool gameOverPicture = false;
    int Seconds() const { return minutes * 60 + seconds; }
};

class GameWatch : public vpc::test::FrameHost {
public:
    GameEnd last;
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty()) return;
        const shootingframe::FrameGlobals& f = shootingframe::Frame();
        last.score = f.GameScore;
        last.level = f.GameLevel;
        last.minutes = f.clock.minutes;
        last.seconds = f.clock.seconds;
        const auto& cells = blast::Game().well.cells;
        last.well.assign(cells.begin(), cells.end());
        last.targetX = blast::Game().play.targetX;
        last.targetY = blast::Game().play.targetY;
        last.cga = m.cga;
        last.gameOverPicture |= ShowsGameOverPicture(m);
    }
};

struct WatchedRun {
    int exitCode = -1;
    uint64_t endedAt = 0;
    GameEnd end;
};

inline WatchedRun RunWatched(vpc::ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys) {
    GameWatch watch;
    const vpc::test::EntryRun r = vpc::test::RunEntryOnDrive(entry, dir, tail, keys, 30000, [&](const vpc::Machine&) { return &watch; });
    return WatchedRun{r.exitCode, r.endedAt, watch.last};
}

// Every level holds a full bottom row and no target: each piece completes a level.
inline Bytes FullRowLevels() { return vpc::test::BlastLevels([](int, int y) { return y == 20 ? 3 : 0; }); }
// Every level is empty but for a target in the bottom-right corner, which no row reaches soon.
inline Bytes EmptyLevels() { return vpc::test::BlastLevels([](int x, int y) { return x == 10 && y == 20 ? 8 : 0; }); }

class Package {
public:
    explicit Package(const std::string& tag) : dir(vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir(tag))) {}
    ~Package() { std::filesystem::remove_all(std::filesystem::path(dir).parent_path()); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    std::string Log() const { return dir + "/T43.REC"; }
    std::string dir;
};

// Keys spread over the contest: moves, turns and drops, every so often.
inline std::string Moves() {
    static const char* const kKeys[] = {"Left", "Up", "Right", "Right", "Down", "Left", "Left", "Up", "Down", "Right", "Down"};
    std::string keys;
    int t = 150;
    for (int i = 0; t < 5600; ++i, t += 11 + (i * 7) % 23) keys += std::to_string(t) + " " + kKeys[i % 11] + "\n";
    return keys;
}

// A hand-made log on empty levels: the new game's group, the first piece's group, then the
// given bytes. Each marker ends a fall step at once.
inline Bytes HandLog(const Bytes& after) {
    Bytes log{250, 1, 3, 3, 250, 2, 3, 4};
    log.insert(log.end(), after.begin(), after.end());
    return log;
}

inline Bytes Markers(int from, int count) {
    Bytes m;
    for (int i = 0; i < count; ++i) m.push_back(static_cast<uint8_t>(from + i));
    return m;
}

inline Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace blast_replay_runs
