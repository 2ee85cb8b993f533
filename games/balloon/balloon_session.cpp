// The balloon play session: new game and next level, the play screen, the keys, the timer
// handler and the play loop with gravity, lock delay, level bonus, songs and the game's end.
#include <algorithm>

#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_draw_cells.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/session.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "runtime/palette_cycle.h"
#include "runtime/top_ten_entry.h"
#include "runtime/vga_direct.h"
#include "sound/music_unit.h"

namespace balloon {

namespace {

constexpr int kDropVoice = 2;
constexpr int32_t kLevelBonus = 1000;

bool Contest() { return gameframe::IsContest(); }
void Log(uint8_t code) { gameframe::LogEvent(code); }

// Steps 4 to 6 of a new game, shared with the next level: a fresh piece pair, then the level.
void StartLevelPieces() {
    BalloonGlobals& g = Game();
    g.shape = static_cast<uint8_t>(vpc::Random(7) + 1);
    g.nextShape = static_cast<uint8_t>(vpc::Random(7) + 1);
    g.colour = static_cast<uint8_t>(vpc::Random(8) + 1);
    g.nextColour = static_cast<uint8_t>(vpc::Random(8) + 1);
    gameframe::LogEventGroup({g.shape, g.colour});
    g.rotation = 0;
    g.column = kStartColumn;
    g.row = StartRow(g.shape);
    g.gravityCounter = 1;
    g.levelWon = false;
    BalloonLoadLevel();
}

// A turn (rotate) or a side move: the piece goes where it fits, or stays, and is marked again.
void TryMove(uint8_t rotation, int16_t column) {
    BalloonGlobals& g = Game();
    UnmarkPiece(g.shape, g.rotation);
    if (PieceFits(g.shape, rotation, column, g.row)) {
        BalloonErasePiece(g.shape, g.rotation);
        g.rotation = rotation;
        g.column = column;
    }
    BalloonDrawPiece(g.shape, g.rotation);
}

void Drop() {
    BalloonGlobals& g = Game();
    BalloonErasePiece(g.shape, g.rotation);
    while (PieceFits(g.shape, g.rotation, g.column, static_cast<int16_t>(g.row + 1))) g.row = static_cast<int16_t>(g.row + 1);
    BalloonDrawPiece(g.shape, g.rotation);
    g.gravityCounter = 0;
    gameframe::PlayVoice(kDropVoice);
}

// The piece cannot fall: the lock delay, with the keys still working, then the lock unless
// the player moved the piece off its support meanwhile.
void Landing() {
    BalloonGlobals& g = Game();
    g.fallPeriod = g.lockDelay;
    do {
        BalloonPlayKeys();
    } while (g.gravityCounter != 0);
    Log(kLogGravityStep);
    g.fallPeriod = g.normalFallPeriod;
    // The new piece is drawn also when it does not fit: the game ends on it.
    if (BalloonLockUnlessItFalls(BalloonSpawnPiece)) BalloonDrawPiece(g.shape, g.rotation);
}

void GravityStep() {
    BalloonGlobals& g = Game();
    Log(kLogGravityStep);
    g.gravityCounter = static_cast<uint16_t>(g.gravityCounter + 1);
    g.fallPeriod = g.normalFallPeriod;
    if (!BalloonFallOneRow()) Landing();
}

void LevelWon() {
    BalloonGlobals& g = Game();
    g.GameScore += kLevelBonus;
    gameframe::Clock().running = false;
    Log(kLogLevelWon);
    BalloonChangeLevel(BalloonNextLevel);
}

void EndOfGame() {
    BalloonGlobals& g = Game();
    gameframe::Settings().StartLevel = g.GameLevel;
    HighScoreInput entry;
    entry.game = GameId::kBalloon;
    entry.score = g.GameScore;
    entry.level = g.GameLevel;
    entry.soundEffectsOn = gameframe::Settings().SoundEffectsOn;
    gameframe::EndOfGame(g.GameScore, entry, BalloonGameOverFill);
}

}  // namespace

bool BalloonFallOneRow() {
    BalloonGlobals& g = Game();
    UnmarkPiece(g.shape, g.rotation);
    if (PieceFits(g.shape, g.rotation, g.column, static_cast<int16_t>(g.row + 1))) {
        BalloonErasePiece(g.shape, g.rotation);
        g.row = static_cast<int16_t>(g.row + 1);
        BalloonDrawPiece(g.shape, g.rotation);
        return true;
    }
    // Marked again before the lock delay lets the timer handler run.
    BalloonDrawPiece(g.shape, g.rotation);
    return false;
}

bool BalloonLockUnlessItFalls(bool (*spawn)()) {
    BalloonGlobals& g = Game();
    UnmarkPiece(g.shape, g.rotation);
    if (PieceFits(g.shape, g.rotation, g.column, static_cast<int16_t>(g.row + 1))) {
        // It falls at the next step; marked again meanwhile, so the balloon never takes its
        // cells for empty.
        BalloonDrawPiece(g.shape, g.rotation);
        return false;
    }
    BalloonDrawPiece(g.shape, g.rotation);
    BalloonLockPiece();
    if (!spawn()) g.gameOver = true;
    BalloonScorePanel();
    return true;
}

void BalloonChangeLevel(void (*nextLevel)()) {
    BalloonGlobals& g = Game();
    g.tickerOn = false;
    if (gameframe::MusicWanted()) MusicStop();
    gameframe::PlayLevelWonVoice();
    nextLevel();
    BalloonPlayScreen();
    g.tickerOn = true;
    gameframe::PlayLevelStartVoice();
    g.song = gameframe::NextLevelSong(g.song);
    if (gameframe::MusicWanted()) {
        gameframe::LoadMusic(g.song);
        gameframe::PlayLoadedMusic(true);
    }
}

void BalloonNewGame() {
    BalloonGlobals& g = Game();
    gameframe::GameSettings& s = gameframe::Settings();
    g.normalFallPeriod = 18;
    g.lockDelay = 18;
    if (Contest()) {
        s.LevelLimit = std::max(1, gameframe::LevelFileRecords());
        s.StartLevel = kContestStartLevel;
        g.normalFallPeriod = 8;
        g.lockDelay = 8;
    }
    g.GameLevel = static_cast<uint8_t>(std::clamp(s.StartLevel, 1, gameframe::kMaxLevelRecords));
    g.GameScore = 0;
    g.fallPeriod = g.normalFallPeriod;
    StartLevelPieces();
}

void BalloonNextLevel() { BalloonEnterNextLevel(StartLevelPieces); }

void BalloonEnterNextLevel(void (*startLevel)()) {
    BalloonGlobals& g = Game();
    const int won = g.GameLevel;
    int next = won + 1;
    if (next > gameframe::Settings().LevelLimit || next > gameframe::kMaxLevelRecords) next = 1;
    // The next level set up with its piece pair; one that cannot be played gives way to the
    // level just won (also after the wrap to level 1), loaded once more.
    gameframe::EnterPlayableLevel(g.GameLevel, static_cast<uint8_t>(won), static_cast<uint8_t>(next), startLevel,
                                  BalloonLoadLevel);
}

void BalloonScorePanel() { BalloonScreen().scorePanel(); }

void BalloonVgaScorePanel() {
    const BalloonGlobals& g = Game();
    ClearVideoBox(214, 57, 268, 65);
    vpc::SetColor(12);
    vpc::OutTextXY(214, 58, gameframe::NumberText(g.GameScore, 7));
    ClearVideoBox(219, 89, 262, 111);
    const CellPattern& pattern = CellPatternFor(g.nextColour);
    auto& vga = vpc::Pc().vga;
    for (int i = 0; i < 4; ++i) {
        const PreviewPlace place = PreviewCellPlace(g.nextShape, g.rotation, i);
        const int x = place.x, y = place.y;
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c)
                vga[static_cast<uint16_t>((y + r) * vpc::kScreenWidth + x + c)] = pattern[static_cast<size_t>(r)][static_cast<size_t>(c)];
        }
    }
}

void BalloonPlayScreen() { BalloonScreen().playScreen(); }

void BalloonVgaPlayScreen() {
    BalloonGlobals& g = Game();
    FadeToBlack();
    g.background = static_cast<uint8_t>(g.background % 4 + 1);
    gameframe::TileBackground(g.background);
    vpc::SetFillStyle(vpc::SolidFill, 25);
    gameframe::DrawPanelFrame(67, 11, 120, 180, 1);
    gameframe::DrawPanelFrame(209, 11, 66, 105, 3);
    BalloonDrawBoard();
    static constexpr int16_t kCaptions[8][4] = {
        {219, 15, 69, 48}, {243, 15, 70, 48}, {219, 40, 35, 40}, {243, 40, 36, 40},
        {209, 69, 75, 24}, {225, 69, 76, 24}, {241, 69, 77, 24}, {257, 69, 78, 24},
    };
    for (const auto& c : kCaptions) DrawGlyphShadow(c[0], c[1], c[2], static_cast<uint16_t>(c[3]));
    BalloonScorePanel();
    gameframe::DrawLevelNumber(g.GameLevel);
    if (g.session.clockShown) gameframe::DrawContestClock();
    FadeFromBlack(gameframe::Frame().PlayPalette);
}

void BalloonPlayKeys() {
    BalloonGlobals& g = Game();
    if (gameframe::TakePendingSecond()) g.gameOver = true;
    uint8_t code = 0;
    if (!gameframe::ReadPlayKey(code)) return;
    switch (code) {
        case kKeyEsc:
            g.gameOver = true;
            gameframe::Frame().ExitCode = 1;
            Log(kLogEsc);
            break;
        case kKeyEnter:
        case kKeySpace:
        case kKeyUp:
        case kKeyLeft:
        case kKeyRight:
        case kKeyDown:
            Log(code);
            BalloonKeyMove(code);
            break;
        default:
            break;
    }
}

void BalloonKeyMove(uint8_t code) {
    BalloonGlobals& g = Game();
    switch (code) {
        case kKeyEnter:
        case kKeySpace:
        case kKeyUp:
            TryMove(static_cast<uint8_t>((g.rotation + 1) % 4), g.column);
            break;
        case kKeyLeft:
        case kKeyRight:
            TryMove(g.rotation, static_cast<int16_t>(code == kKeyLeft ? g.column - 1 : g.column + 1));
            break;
        case kKeyDown:
            Drop();
            break;
        default:
            break;
    }
}

void BalloonTimerTick(vpc::Regs&) {
    BalloonGlobals& g = Game();
    if (!g.tickerOn) return;
    if (Contest()) gameframe::ClockTimerTick();
    gameframe::CountLevelPlayTick();
    g.gravityCounter = static_cast<uint16_t>(g.gravityCounter + 1);
    g.balloonTicks = static_cast<uint16_t>(g.balloonTicks + 1);
    g.gravityCounter = static_cast<uint16_t>(g.gravityCounter % std::max<uint16_t>(g.fallPeriod, 1));
    Palette& p = gameframe::Frame().PlayPalette;
    RotatePaletteRange(p, {133, 159, false});
    RotatePaletteRange(p, {96, 122, false});
    WaitVerticalRetrace();
    WriteDacRange(p, 133, 159);
    WriteDacRange(p, 96, 122);
    if (g.balloonTicks % 3 == 0) BalloonStep();
}

void BalloonPlaySession() {
    BalloonGlobals& g = Game();
    g.gameOver = false;
    g.tickerOn = false;
    g.background = 0;
    g.session = SessionSettings{Contest(), false};
    BalloonNewGame();
    if (!gameframe::FirstLevelPlayable()) return;
    if (Contest()) gameframe::ResetContestClock();
    BalloonPlayScreen();
    g.tickerOn = true;
    gameframe::InstallGameTimer(BalloonScreen().timerTick);
    g.song = gameframe::kFirstLevelSong;
    // Outside a contest the title song is still playing.
    gameframe::StartFirstLevelSong(!Contest());
    do {
        gameframe::StartLevelPlay();
        ClearKeyBuffer();
        g.gravityCounter = 1;
        // The first piece is drawn without a fit test, as the game always did: the levels
        // keep its start cells (rows 1-2, columns 4-7) empty.
        BalloonDrawPiece(g.shape, g.rotation);
        do {
            BalloonPlayKeys();
            BalloonScreen().loopStep();
            if (g.gravityCounter == 0) GravityStep();
            // A balloon at the top before the level has been played a second waits there; a
            // game that ends meanwhile has not won that level.
        } while (!(g.levelWon && gameframe::LevelMayEnd()) && !g.gameOver);
        if (g.levelWon && gameframe::LevelMayEnd()) LevelWon();
    } while (!g.gameOver);
    EndOfGame();
}

}  // namespace balloon
