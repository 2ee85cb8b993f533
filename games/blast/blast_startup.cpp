// The blast game's start-up, its samples and timer, and the play screen with its preview of
// the next piece.
#include <string>

#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/blast/blast_replay.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/frames.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/top_ten.h"
#include "sound/music_unit.h"

namespace blast {

namespace {

struct SampleFile {
    const char* name;
    uint32_t bytes;  // read with this count into a zero-filled block 256 bytes longer
};
// The order matters: LoadSounds puts entry i into g.samples[i], so the place in this table is the
// number that PlaySample takes.
constexpr std::array<SampleFile, kSamples> kSampleFiles = {{
    {"T41.VOC", 4897}, {"T42.VOC", 2007}, {"T43.VOC", 5558}, {"T55.VOC", 8312}}};
constexpr uint32_t kFontBytes = 3240;

// The songs are loaded even when VoiceInit fails; only the samples depend on it.
void LoadSounds() {
    BlastGlobals& g = Game();
    if (VoiceInit(TraitsOf(GameId::kBlast).voiceWait)) {
        for (size_t i = 0; i < kSampleFiles.size(); ++i)
            g.samples[i] = LoadVoiceSampleBytes(kSampleFiles[i].name, kSampleFiles[i].bytes, 256);
    }
    MusicInit();
    shootingframe::LoadSongs();
}

}  // namespace

BlastGlobals& Game() { return vpc::ProgramState<BlastGlobals>(); }

// Does nothing for a number outside 0 to kSamples - 1, without a voice, or with sound effects
// switched off. A non-zero status word leads to a stop first, so the newest sample cuts off the
// one before it.
void PlaySample(int k) {
    if (k < 0 || k >= kSamples || !VoicePresent() || !shootingframe::Resources().SoundEffectsOn) return;
    if (VoiceStatusWord() != 0) VoiceStop();
    VoicePlay(Game().samples[static_cast<size_t>(k)]);
}

// Draws nothing itself: a passed second and the end of the time are left as flags in g.play for
// other code to act on. The clock moves only in a contest with clockRunning set, while the fall
// countdown moves on every tick. There is no early return, so each tick also reaches ChainTimer.
void BlastTimerTick(vpc::Regs& r) {
    BlastGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    if (f.ContestMode == 1 && g.clockRunning) {
        const shootingframe::ClockTick tick = shootingframe::CountClockTick(f.clock);
        if (tick.secondPassed) {
            g.play.clockChanged = true;
            shootingframe::PutClockMark();
        }
        if (tick.timeUp) g.play.gameOverFlag = true;
    }
    // The countdown rests at zero: 2 gives 1, then 0, and stays 0 until it is set again.
    if (g.play.fallCountdown > 0) --g.play.fallCountdown;
    else g.play.fallCountdown = 0;
    shootingframe::ChainTimer(r);
}

void BlastStartUp() {
    BlastGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    shootingframe::FrameResources& res = shootingframe::Resources();
    const bool contest = f.ContestMode == 1 || f.replay;  // a replay plays at the contest's level and speed
    f.ExitCode = 0;
    f.clock = {5, 0, BlastScreen().startClockDivider};
    // A contest or a replay starts at kContestFirstLevel with speed 5, free play at level 0 with
    // speed 3. A replay must start with the contest's values, or the logged moves would not meet
    // the same game.
    f.GameLevel = contest ? kContestFirstLevel : int16_t{0};
    g.options.speed = contest ? int16_t{5} : int16_t{3};
    g.play.userLevelMode = false;
    BlastScreen().startGraphics();
    g.editorExit = false;
    vpc::Randomize();
    // From here on the handler can run between any two statements, so f.clock has to be filled
    // before this call.
    shootingframe::HookTimer(f.replay ? BlastReplayTimerTick : BlastTimerTick);
    g.options.pieceSet13 = false;
    g.play.pieceCount = 7;
    res.MusicOn = true;
    res.SoundEffectsOn = true;
    BlastScreen().loadPalette();
    LoadSounds();
    LoadGameTopTen(GameId::kBlast);
    g.levelFileName = "T4B.LLL";
    if (!f.replay) res.MenuSaveBuffer.assign(f.form->screen->screenBytes, 0);  // a replay has no menu
    // Sized from the form's screen, so that the buffer fits the display the program was built for.
    res.ScreenBuffer.assign(f.form->screen->screenBytes, 0);
    LoadGlyphFont("CHINESE4.BIN", kFontBytes);
}

// The whole screen is drawn under the black palette and GamePalette is set last, so the player
// sees it appear complete instead of being built up piece by piece.
void VgaBlastDrawPlayScreen() {
    BlastGlobals& g = Game();
    SetPalette(g.blackPalette);
    shootingframe::ReadPictureToScreen("Pilado4.dat", 0);
    // With both ends counted the box is 80 by 160 pixels, which is 10 columns by 20 rows of
    // 8-pixel cells. The ramp frame on the next line starts 8 pixels further out on each side (120
    // - 8 = 112, 169 + 8 = 177), so the two calls must be changed together.
    FillBox(120, 10, 199, 169, 0);
    DrawRampFrame(112, 2, 207, 177, 2);
    FillBox(250, 10, 300, 118, 0);
    DrawRidgeFrame(245, 5, 305, 123, 6);
    DrawGlyph(253, 12, 41, 48);
    DrawGlyph(278, 12, 42, 48);
    shootingframe::ShowScore();
    DrawGlyph(253, 47, 27, 88);
    DrawGlyph(278, 47, 28, 88);
    shootingframe::ShowLevel();
    DrawGlyph(250, 75, 75, 136);
    DrawGlyph(266, 75, 76, 136);
    DrawGlyph(282, 75, 77, 136);
    DrawNextPiece();
    ShowPlayClock();
    SetPalette(PaletteState().GamePalette);
}

void ShowPlayClock() {
    if (!shootingframe::Frame().replay) shootingframe::ShowClock();
}

// The box is blacked out first, because DrawShape gets only the new shape and cells of the
// previous one could stay beside it. Both the fill and the preview colour go through BlastScreen,
// so the build's own display decides how they look.
void DrawNextPiece() {
    const BlastPlayState& p = Game().play;
    const BlastDisplay& display = BlastScreen();
    display.boxFill(255, 90, 295, 118, 0);
    DrawShape(255, 90, display.previewColour(p.colour), p.nextShape);
}

}  // namespace blast
