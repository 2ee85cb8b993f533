// The solo and contest games of the shooting game and its VGA and CGA keyboard programs.
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_duel.h"
#include "games/shooting/shooting_game.h"
#include "games/shooting/shooting_mouse.h"
#include "games/shooting/shooting_setup.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/game_traits.h"
#include "runtime/key_codes.h"
#include "runtime/result_sheet.h"
#include "runtime/top_ten_entry.h"
#include "sound/recorder.h"

namespace shooting {

namespace {

constexpr uint8_t kNewGameCode = 250, kShotStepCode = 100, kWaitEndCode = 101;

bool Contest() { return shootingframe::Frame().ContestMode == 1; }

bool Recorded(uint8_t code) {
    return code == kKeyEnter || code == kKeyEsc || code == kKeySpace || code == kKeyUp || code == kKeyLeft || code == kKeyRight;
}

// One descent wait and what ends it: the field drawn, a key, a shot step when the gate allows.
void DescentWait() {
    ShootingGlobals& g = Game();
    const bool contest = Contest();  // looked up once: the passes run as fast as they can
    // A descent interval that special clears brought to 0 or below still waits one tick.
    g.descentCountdown = g.play.descentInterval > 0 ? g.play.descentInterval : 1;
    do {
        // The clock is drawn only at the top of a pass, as it always was.
        if (contest && g.secondPassed) {
            shootingframe::ShowClock();
            g.secondPassed = false;
        }
        DrawField();
        SoloKeys();
        if (g.shotGate == 0) {
            ShotStep();
            if (contest) RecorderPut(kShotStepCode);
        }
    } while (g.descentCountdown >= 1 && !g.quitFlag);
}

void PlayRounds() {
    ShootingGlobals& g = Game();
    do {
        DescentWait();
        // Marks of the clock can still follow the last 101 until the log is closed.
        if (Contest()) RecorderPut(kWaitEndCode);
        CheckGameOver();
        // On CGA a contest meets the special pattern too.
        const bool specialAllowed = !Contest() || ShootingScreen().specialInContest;
        if (!g.gameOver) DescendField(g.field, g.play, static_cast<uint16_t>(shootingframe::Frame().GameLevel), specialAllowed);
    } while (!g.gameOver && !g.quitFlag);
}

}  // namespace

void NewSoloGame() {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    const uint16_t first = static_cast<uint16_t>(vpc::Random(99) + 1);
    if (Contest()) {
        // The pair goes in as one, so a clock mark never falls between its bytes; the clock
        // is set with it, so no mark counted before the game can end it.
        vpc::InterruptsOff off;
        RecorderPutGroup({kNewGameCode, static_cast<uint8_t>(first)});
        f.clock = {5, 0, shootingframe::kClockSecondTicks};
        g.gameOver = false;
        g.secondPassed = false;
    }
    SetUpField(g.field, g.play, first, static_cast<uint16_t>(f.GameLevel));
    g.shotGate = 1;
    f.GameScore = 0;
    DrawSoloScreen();
    DrawCannon(7);
    InstallSoloMouse();
    g.gameOver = false;
    g.quitFlag = false;
}

void SoloKeys() {
    if (!vpc::KeyPressed()) return;
    uint8_t code = vpc::ReadKeyByte();
    if (code == kKeyExtended) code = vpc::ReadKeyByte();
    if (Contest() && Recorded(code)) RecorderPut(code);
    SoloKeyAction(code);
}

void SoloKeyAction(uint8_t code) {
    ShootingGlobals& g = Game();
    switch (code) {
        case kKeyLeft:  // a typed K too: its character is the scan code
            if (g.play.cannonColumn != 1) {
                const uint16_t old = g.play.cannonColumn;
                g.play.cannonColumn = static_cast<uint16_t>(old - 1);
                DrawCannon(old);
            }
            break;
        case kKeyRight:
            if (g.play.cannonColumn != 15) {
                const uint16_t old = g.play.cannonColumn;
                g.play.cannonColumn = static_cast<uint16_t>(old + 1);
                DrawCannon(old);
            }
            break;
        case kKeyUp: case kKeyEnter: case kKeySpace:
            if (FireShot(g.field, g.play.cannonColumn)) PlaySample(kShotSample);
            break;
        case kKeyEsc:
            g.quitFlag = true;
            break;
        default:
            break;
    }
}

void SoloGame() {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    NewSoloGame();
    PlayRounds();
    if (g.gameOver) {
        g.gameOver = false;
        HighScoreInput input;
        input.game = GameId::kShooting;
        input.score = f.GameScore;
        input.level = f.GameLevel;
        input.soundEffectsOn = shootingframe::Resources().SoundEffectsOn;
        input.screenBuffer = shootingframe::Resources().ScreenBuffer.data();
        ShootingScreen().enterHighScore(input);
    }
}

void ShootingContestGame() {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    NewSoloGame();
    ShootingScreen().clockPanel();
    shootingframe::ShowClock();
    g.secondPassed = false;
    PlayRounds();
    // Esc stores nothing: an older score of the game in the sheet stays.
    if (g.gameOver) {
        const GameCommandLine& line = shootingframe::Resources().commandLine;
        StoreContestScore(line.drive, line.slot, GameId::kShooting, f.GameScore);
    }
    if (g.quitFlag) f.ExitCode = 1;
    shootingframe::FlushKeyboard();
}

void ShootingKeyboardProgram() {
    static constexpr shootingframe::GameHooks kHooks{ShootingStartUp, ShootingContestGame, {SoloGame, DuelGame, ShootingSetupScreen},
                                                     SwitchMouseOff, DuelKeyboardHandler};
    FitMouse();
    shootingframe::ProgramEntry(shootingframe::ShootingFrameForm(), kHooks);
}

void ShootingCgaKeyboardProgram() {
    static constexpr shootingframe::GameHooks kHooks{ShootingStartUp, ShootingContestGame, {SoloGame, DuelGame, ShootingCgaSetupScreen},
                                                     nullptr, DuelKeyboardHandler};
    UseShootingDisplay(kCgaShootingDisplay);
    shootingframe::ProgramEntry(shootingframe::ShootingCgaFrameForm(), kHooks);
}

}  // namespace shooting
