/*
 * Carries a game from start to exit: it takes the game's form, reads the command line, starts
 * graphics, loads data, runs the contest, title menu or replay, then cleans up and halts.
 * MainProgram and ReplayMain store the form before anything else, because Form(), Display() and
 * the loading routines read it from the shared FrameGlobals. The load and free routines are a
 * pair: fonts, voices, music and the level file are set up through the form, and FreeGameData
 * releases what was opened or allocated.
 */
#include "games/balloon/frame/frame.h"

#include <algorithm>

#include "games/balloon/frame/panels.h"
#include "platform/bgi.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "runtime/blit.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/palette.h"
#include "sound/music_unit.h"
#include "sound/recorder.h"
#include "sound/voice.h"

namespace gameframe {

FrameGlobals& Frame() { return vpc::ProgramState<FrameGlobals>(); }
const GameForm& Form() { return *Frame().form; }
const Adapter& Display() { return *Frame().form->adapter; }
GameSettings& Settings() { return vpc::ProgramState<GameSettings>(); }

namespace {

void RunCleanUp(const GameForm& form) {
    // A form's own clean-up replaces FreeGameData entirely, so it has to release the shared
    // buffers and files too, or call FreeGameData itself.
    if (form.freeGameData) form.freeGameData();
    else FreeGameData();
}

}  // namespace

void MainProgram(const GameForm& form) {
    FrameGlobals& f = Frame();
    f.form = &form;
    ClearKeyBuffer();
    f.ExitCode = 0;
    f.ContestMode = 0;
    // A contest line is exactly RACE, a slot 1-6 and a drive prefix; anything else is free
    // play, so no file outside the data drive's folder is ever created from the command line.
    f.commandLine = ParseContestLine();
    if (f.commandLine.contest) {
        RecorderOpen(SessionLogName(f.commandLine, form.game));
        f.ContestMode = 1;
    }
    form.adapter->startGraphics();
    form.loadGameData();
    form.adapter->initScreen();
    if (f.ContestMode == 1) {
        if (form.contestGame) form.contestGame();
    } else if (form.titleMenu) {
        form.titleMenu();
    }
    RunCleanUp(form);
    // Halt ends the program with the exit code, so MainProgram does not return to its caller.
    vpc::Halt(f.ExitCode);
}

void ReplayMain(const GameForm& form) {
    FrameGlobals& f = Frame();
    f.form = &form;
    ClearKeyBuffer();
    f.ExitCode = 0;
    const std::optional<GameCommandLine> line = ParseReplayLine();
    // Halt does not return, which is what makes the dereference of line below valid. A bad replay
    // line thus ends with code 1 before graphics start.
    if (!line) vpc::Halt(1);
    f.commandLine = *line;
    ReaderOpen(SessionLogName(f.commandLine, form.game));
    form.adapter->startGraphics();
    if (form.replayLoadGameData) form.replayLoadGameData();
    form.adapter->initScreen();
    if (form.replayGame) form.replayGame();
    RunCleanUp(form);
    vpc::Halt(f.ExitCode);
}

void StartGraphics() { StartGraphicsOn("SVGA256", vpc::Svga256DriverImage()); }
void CgaStartGraphics() { StartGraphicsOn("CGA", vpc::CgaDriverImage()); }

void InitScreen() {
    FadeToBlack();
    TileBackground(Form().initScreenTile);
}

void CgaInitScreen() { CgaFillBackground(2); }

void LoadMusic(uint8_t n) {
    FrameGlobals& f = Frame();
    if (!f.musicBuffer) return;
    std::string name;
    if (n == 1) {
        name = "GameOver.Mus";
    } else {
        // Song 1 is the game-over tune; later numbers become a digit one lower, so n = 2 gives
        // character 49, '1', and n = 10 gives '9'. Beyond 10 the character is no longer a digit.
        name = GameFilePrefix(f.form->game) + static_cast<char>(n + 47) + ".Mus";
    }
    const uint32_t got = vpc::ReadFileInto(name, f.musicBuffer, f.musicBufferBytes);
    // A missing or empty file leaves the buffer and what may be played from it as they were.
    if (got > 0) f.musicLoadedBytes = got;
}

void PlayLoadedMusic(bool loop) {
    const FrameGlobals& f = Frame();
    // The driver reads no further than the song that was loaded, and never uninitialised bytes.
    if (f.musicBuffer && f.musicLoadedBytes > 0) MusicPlay(f.musicBuffer, f.musicLoadedBytes, loop);
}

void LoadSettingsFontAndSounds() {
    FrameGlobals& f = Frame();
    const GameForm& form = *f.form;
    GameSettings& s = Settings();
    s.MusicOn = true;
    s.SoundEffectsOn = true;
    s.StartLevel = 1;
    LoadGlyphFont(form.fontFile ? form.fontFile : "", form.fontBytes);
    VoiceInit(TraitsOf(form.game).voiceWait);
    MusicInit();
    // The size is kept beside the pointer because FreeMem needs the same size again, and LoadMusic
    // uses it as the limit for reading.
    f.musicBufferBytes = form.musicBufferBytes;
    f.musicBuffer = static_cast<uint8_t*>(vpc::GetMem(f.musicBufferBytes));
    f.musicLoadedBytes = 0;
    if (VoicePresent()) {
        // The form's sample count is capped at the size of the voice table. File numbers start at
        // 1 and table slots at 0, so sample 1 goes to slot 0.
        const int samples = std::min<int>(form.voiceSamples, kMaxVoiceSamples);
        for (int i = 1; i <= samples; ++i) {
            const std::string name = GameFilePrefix(form.game) + std::to_string(i) + ".Voc";
            f.voice[static_cast<size_t>(i - 1)] = LoadVoiceSample(name);
        }
    }
    vpc::Randomize();
}

void OpenLevelFile() {
    FrameGlobals& f = Frame();
    if (!f.form->levelFile) return;
    vpc::Assign(f.levelFile, f.form->levelFile);
    // A record size of 1 makes FileSize, Seek and the block calls count in bytes, which the level
    // record arithmetic depends on.
    vpc::Reset(f.levelFile, 1);
}

void FreeGameData() {
    FrameGlobals& f = Frame();
    if (vpc::IsOpen(f.levelFile)) vpc::Close(f.levelFile);
    // The voice driver is shut down before its samples are freed, and music is stopped before its
    // buffer goes, so neither is left playing from released memory.
    if (VoicePresent()) VoiceDone();
    const int samples = std::min<int>(f.form->voiceSamples, kMaxVoiceSamples);
    for (int i = 0; i < samples; ++i) {
        VoiceSample& s = f.voice[static_cast<size_t>(i)];
        if (s.data) FreeVoiceSample(s);
    }
    if (MusicPresent()) MusicStop();
    // The buffer is allocated whatever the chip; free it whatever the chip too.
    if (f.musicBuffer) {
        vpc::FreeMem(f.musicBuffer, f.musicBufferBytes);
        // Clearing the pointer makes a second call skip the buffer, and LoadMusic and
        // PlayLoadedMusic do nothing from here on.
        f.musicBuffer = nullptr;
        f.musicLoadedBytes = 0;
    }
    if (f.ScreenBuffer) {
        vpc::FreeMem(f.ScreenBuffer, f.screenBufferBytes);
        f.ScreenBuffer = nullptr;
    }
}

int LevelFileRecords() {
    FrameGlobals& f = Frame();
    if (!vpc::IsOpen(f.levelFile) || f.form->levelRecordBytes == 0) return 0;
    const int32_t bytes = vpc::FileSize(f.levelFile);
    if (bytes <= 0) return 0;
    // The division drops an incomplete last record: 250 bytes of 100-byte records count as 2. The
    // result is capped at kMaxLevelRecords.
    return std::min<int>(kMaxLevelRecords, static_cast<int>(bytes / static_cast<int32_t>(f.form->levelRecordBytes)));
}

}  // namespace gameframe
