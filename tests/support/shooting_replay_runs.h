// Runs of the shooting game's contests and replays in this process, with the test player (or
// none) looking at every 70 Hz frame while the game's timer handler is installed: the state of
// the last frame (field, staging rows, score, level, cannon, clock and a screen area the test
// chooses), and whether and at which scoring step the special pattern came into the field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "games/shooting/frame/shooting_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_field.h"
#include "games/shooting/shooting_game.h"
#include "platform/machine.h"
#include "tests/support/shooting_bot.h"
#include "tests/support/test_support.h"

namespace shooting_runs {

using vpc::test::Bytes;

// The screen memory a test compares: the build's bytes over the field and the panel.
using ScreenReader = Bytes (*)(const vpc::Machine& m);

struct Snapshot {
    std::array<uint8_t, 300> cells{};  // rows 1-20, columns 1-15
    std::array<std::array<uint8_t, 16>, 5> staging{};
    int32_t score = 0;
    int16_t level = 0;
    uint16_t cannon = 0;
    uint8_t minutes = 0, seconds = 0;
    Bytes screen;
    bool taken = false;
};

inline Snapshot Take(const vpc::Machine& m, ScreenReader screen) {
    const shooting::ShootingGlobals& g = shooting::Game();
    const shootingframe::FrameGlobals& f = shootingframe::Frame();
    Snapshot s;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 15; ++c) s.cells[static_cast<size_t>(15 * (r - 1) + c - 1)] = g.field.At(c, r);
    for (int r = -5; r <= -1; ++r)
        for (int c = 0; c < 16; ++c) s.staging[static_cast<size_t>(r + 5)][static_cast<size_t>(c)] = g.field.At(c, r);
    s.score = f.GameScore;
    s.level = f.GameLevel;
    s.cannon = g.play.cannonColumn;
    s.minutes = f.clock.minutes;
    s.seconds = f.clock.seconds;
    s.screen = screen(m);
    s.taken = true;
    return s;
}

// The test player (or none), keeping the last frame of the game and whether the special pattern
// came into the field.
class Watcher : public shooting_bot::Player {
public:
    Watcher(uint64_t stopPlayingAt, uint64_t escAt, ScreenReader screen) : Player(stopPlayingAt, escAt), screen_(screen) {}
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty() || !shootingframe::Resources().timerHooked) return;
        final = Take(m, screen_);
        const shooting::ShootingGlobals& g = shooting::Game();
        for (int r = 1; r <= shooting::kLastFieldRow; ++r) specialMet = specialMet || g.field.At(0, r) == shooting::kSpecialId;
        if (specialMet && clearsAtSpecial < 0) clearsAtSpecial = g.play.clearCount;
    }
    Snapshot final;
    bool specialMet = false;
    int clearsAtSpecial = -1;

private:
    ScreenReader screen_;
};

struct RunResult {
    int exitCode = -1;
    Snapshot final;
    bool specialMet = false;
    int clearsAtSpecial = -1;
    uint64_t endedAt = 0;
};

inline RunResult RunProgram(vpc::ProgramEntry entry, const std::string& dir, const std::string& tail,
                            const std::string& keys, ScreenReader screen, uint64_t stopPlayingAt,
                            uint64_t escAt = UINT64_MAX) {
    std::optional<Watcher> watcher;
    const vpc::test::EntryRun r = vpc::test::RunEntryOnDrive(entry, dir, tail, keys, 30000, [&](const vpc::Machine&) {
        watcher.emplace(stopPlayingAt, escAt, screen);
        return &*watcher;
    });
    return RunResult{r.exitCode, watcher->final, watcher->specialMet, watcher->clearsAtSpecial, r.endedAt};
}

}  // namespace shooting_runs
