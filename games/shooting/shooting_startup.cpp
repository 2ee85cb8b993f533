// The start-up, the sounds and the timer of the shooting game.
#include <cstring>
#include <string>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_game.h"
#include "games/shooting/shooting_mouse.h"
#include "games/shooting/shooting_replay.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"
#include "sound/music_unit.h"

namespace shooting {

namespace {

// Samples are numbered from 1, so entry 0 only fills the place. Each size goes to the loader with
// the file of the same number.
constexpr std::array<uint32_t, kSamples + 1> kSampleBytes = {0, 1730, 1826, 10967, 5185, 8312};
constexpr uint32_t kFontBytes = 2220;

bool HeaderIs(const uint8_t* image, uint16_t width, uint16_t height) {
    return ImageWidth(image) == width && ImageHeight(image) == height;
}

// The blits of these records are unclipped: a record whose header is not 8x8 (the cannon 8x16)
// counts as unread and is drawn as nothing. The CGA file's records are checked the same way.
void ReadSprites(const char* file) {
    ShootingGlobals& g = Game();
    // Zeroed first, so a short or absent file leaves zeros rather than stray bytes in the records.
    // The file holds the sprites in order from number 1, then the cannon.
    std::array<uint8_t, kSprites * kSpriteBytes + kCannonBytes> bytes{};
    const uint32_t got = vpc::ReadFileInto(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    // One flag stands for the whole set: a wrong length or a single bad header clears it, and
    // later good records cannot set it again.
    g.spritesRead = got == bytes.size();
    for (int k = 1; k <= kSprites; ++k) {
        std::memcpy(g.sprites[static_cast<size_t>(k)].data(), bytes.data() + kSpriteBytes * static_cast<uint32_t>(k - 1), kSpriteBytes);
        g.spritesRead = g.spritesRead && HeaderIs(g.sprites[static_cast<size_t>(k)].data(), 8, 8);
    }
    std::memcpy(g.cannon.data(), bytes.data() + kSprites * kSpriteBytes, kCannonBytes);
    g.spritesRead = g.spritesRead && HeaderIs(g.cannon.data(), 8, 16);
}

void LoadSounds() {
    ShootingGlobals& g = Game();
    // Without a voice driver the samples stay unloaded, and PlaySample's VoicePresent test keeps
    // them from being used. The music is set up either way.
    if (VoiceInit(TraitsOf(GameId::kShooting).voiceWait)) {
        for (int i = 1; i <= kSamples; ++i)
            g.samples[static_cast<size_t>(i)] = LoadVoiceSampleBytes("T5" + std::to_string(i) + ".VOC", kSampleBytes[static_cast<size_t>(i)], 256);
    }
    MusicInit();
    shootingframe::LoadSongs();
}

}  // namespace

void VgaStartGraphics() { StartGraphicsOn("SVGA256", vpc::Svga256DriverImage()); }
void CgaStartGraphics() { StartGraphicsOn("CGA", vpc::CgaDriverImage()); }

void VgaLoadPalette() {
    // The 768 bytes are 256 colours of three bytes. They are only kept in GamePalette here; the
    // palette set on the next line is a blank one.
    vpc::ReadFileInto("pilado4.plt", PaletteState().GamePalette.data(), 768);
    SetPalette(Palette{});
}

ShootingGlobals& Game() { return vpc::ProgramState<ShootingGlobals>(); }

void PlaySample(int k) {
    if (k < 1 || k > kSamples || !VoicePresent() || !shootingframe::Resources().SoundEffectsOn) return;
    // One sample sounds at a time: a new one cuts off the one before it.
    if (VoiceStatusWord() != 0) VoiceStop();
    VoicePlay(Game().samples[static_cast<size_t>(k)]);
}

// Sets flags and counters and leaves the drawing to the game loop. secondPassed has DescentWait
// redraw the clock, and gameOver from the time limit is acted on once the current wait has ended.
void ShootingTimerTick(vpc::Regs& r) {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    if (f.ContestMode == 1) {
        const shootingframe::ClockTick tick = shootingframe::CountClockTick(f.clock);
        if (tick.secondPassed) {
            shootingframe::PutClockMark();
            g.secondPassed = true;
        }
        if (tick.timeUp) g.gameOver = true;
    }
    // Both counters stop at 0. DescentWait ends its wait when descentCountdown gets there, and
    // takes a shot step while shotGate is 0.
    if (g.descentCountdown > 0) --g.descentCountdown;
    if (g.shotGate > 0) --g.shotGate;
    shootingframe::ChainTimer(r);
}

// All of the replay's pacing comes from its log.
void ShootingReplayTimerTick(vpc::Regs& r) { shootingframe::ChainTimer(r); }

void ShootingStartUp() {
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    shootingframe::FrameResources& res = shootingframe::Resources();
    const ShootingDisplay& display = ShootingScreen();
    // Set before the timer is hooked, because in a contest the handler counts the clock from its
    // first tick. NewSoloGame sets the clock afresh when the game begins.
    f.clock.tickDivider = 255;
    f.ExitCode = 0;
    display.startGraphics();
    Game().quitFlag = false;
    // Seeds the generator from which NewSoloGame draws the first pattern; without it each run
    // would open alike.
    vpc::Randomize();
    shootingframe::HookTimer(f.replay ? ShootingReplayTimerTick : ShootingTimerTick);
    res.MusicOn = true;
    res.SoundEffectsOn = true;
    display.loadPalette();
    LoadGameTopTen(GameId::kShooting);
    LoadSounds();
    MouseStartUp();  // nothing in a build without the mouse fitted, as the replay
    if (!f.replay) res.MenuSaveBuffer.assign(f.form->screen->screenBytes, 0);
    res.ScreenBuffer.assign(f.form->screen->screenBytes, 0);
    // A replay shows the level its contest was played at.
    f.GameLevel = f.ContestMode == 1 || f.replay ? 4 : 2;
    LoadGlyphFont("CHINESE5.BIN", kFontBytes);
    ReadSprites(display.spriteFile);
    // Has to be set before the first SetUpField, which keeps this pointer and loads its patterns
    // through it.
    Game().field.patterns = display.patterns;
}

}  // namespace shooting
