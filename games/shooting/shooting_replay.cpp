#include "games/shooting/shooting_replay.h"

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/frame/shooting_replay_entry.h"
#include "games/shooting/shooting_game.h"
#include "games/shooting/shooting_replay_log.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/key_codes.h"

namespace shooting {

namespace {

constexpr uint32_t kPassMs = 10;

// What the replay has read and has still to act on.
struct ReplayPass {
    bool shotDue = false;      // a 100: its shot step follows in the same pass
    bool escRecorded = false;  // the contest's Esc: the replay reads on to the wait's end
    bool logSpent = false;
};

void TakeOneByte(const ReplayForm& form, ReplayPass& pass) {
    ShootingGlobals& g = Game();
    uint8_t key = 0;
    switch (NextReplayEvent(key)) {
        case ReplayEvent::kKey:
            SoloKeyAction(key);
            break;
        case ReplayEvent::kEsc:
            pass.escRecorded = true;
            break;
        case ReplayEvent::kShotStep:
            pass.shotDue = true;
            break;
        case ReplayEvent::kWaitEnd:
            g.descentCountdown = 0;
            break;
        case ReplayEvent::kClockSecond:
            if (shootingframe::CountClockSecond(shootingframe::Frame().clock).timeUp) g.gameOver = true;
            form.screen->showClock();
            break;
        case ReplayEvent::kLogSpent:
            pass.logSpent = true;
            break;
        case ReplayEvent::kIgnored:
            break;
    }
}

// The real keyboard, a byte a pass: only Esc counts.
void PollRealKeyboard() {
    if (!vpc::KeyPressed()) return;
    if (vpc::ReadKeyByte() == kKeyEsc) {
        shootingframe::Frame().ExitCode = 1;
        Game().quitFlag = true;
    }
}

void VgaPlayScreen() {
    DrawSoloScreen();
    DrawCannon(7);
}

void VgaClockPanel() { DrawRidgeFrame(245, 125, 305, 150, 1); }

void VgaReplayGame() { ShootingReplayGame(VgaReplayForm()); }

}  // namespace

void ShootingReplayNewGame(const ReplayForm& form, uint16_t firstPattern) {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    const uint16_t level = static_cast<uint16_t>(f.GameLevel);
    if (firstPattern != 0) {
        SetUpField(g.field, g.play, firstPattern, level);
    } else {
        g.field = ShootingField{};
        g.play = FieldPlay{};
        g.play.descentInterval = BaseInterval(level);
    }
    g.shotGate = 1;
    f.GameScore = 0;
    form.screen->playScreen();
    g.gameOver = false;
    g.quitFlag = false;
}

void ShootingReplayGame(const ReplayForm& form) {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    const uint16_t first = ReadFirstPattern();
    ShootingReplayNewGame(form, first);
    f.clock.minutes = 5;
    f.clock.seconds = 0;
    form.screen->clockPanel();
    form.screen->showClock();
    if (first == 0) return;  // no game in the log: the empty field stays
    ReplayPass pass;
    do {
        g.descentCountdown = g.play.descentInterval;
        pass.shotDue = false;
        do {
            form.screen->drawField();
            vpc::Delay(kPassMs);
            TakeOneByte(form, pass);
            if (pass.shotDue) {
                form.screen->shotStep();
                pass.shotDue = false;
            }
            PollRealKeyboard();
        } while (g.descentCountdown >= 1 && !g.quitFlag && !pass.logSpent);
        // The end of the log ends the replay where it stands: a descent comes only with its 101.
        if (pass.logSpent) break;
        // The contest made its last shot step and descent after the Esc; so does the replay.
        if (pass.escRecorded) g.quitFlag = true;
        form.screen->checkGameOver();
        if (!g.gameOver) DescendField(g.field, g.play, static_cast<uint16_t>(f.GameLevel), form.specialPattern);
    } while (!g.gameOver && !g.quitFlag);
    g.gameOver = false;
}

const ReplayForm& VgaReplayForm() {
    static constexpr ReplayScreen kScreen{VgaPlayScreen, VgaClockPanel, shootingframe::ShowClock, DrawField, ShotStep, CheckGameOver};
    static constexpr ReplayForm kForm{&kScreen, false};
    return kForm;
}

void ShootingReplayProgram() {
    static constexpr shootingframe::ReplayHooks kHooks{ShootingStartUp, VgaReplayGame};
    shootingframe::ReplayEntry(shootingframe::ShootingFrameForm(), kHooks);
}

}  // namespace shooting
