/*
 * Carries a game from its timer hook to its closing fade. InstallGameTimer must come before
 * RestoreGameTimer, which puts back the vector saved there. During play, events reach the recorder
 * only in a contest, and a second flagged by the timer is passed on to the contest clock. Songs go
 * through one music buffer, so each is loaded before it is played. Both end routines unhook the
 * timer first, then close or free the log, and show the picture with the song running.
 */
#include "games/balloon/frame/session.h"

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"
#include "runtime/result_sheet.h"
#include "runtime/top_ten_entry.h"
#include "sound/music_unit.h"
#include "sound/recorder.h"
#include "sound/voice.h"

namespace gameframe {

namespace {

constexpr uint8_t kTimerVector = 0x1C;
constexpr int kLevelWonVoice = 4;

struct SessionTimer {
    vpc::Vector saved;
};
SessionTimer& Timer() { return vpc::ProgramState<SessionTimer>(); }

// The game-over song from its start, not looped.
void StartGameOverSong() {
    if (!MusicWanted()) return;
    // LoadMusic reads into the one music buffer, so a song still playing is stopped before that
    // buffer is overwritten.
    MusicStop();
    LoadMusic(kGameOverSong);
    PlayLoadedMusic(false);
}

}  // namespace

bool IsContest() { return Frame().ContestMode == 1; }

void LogEvent(uint8_t code) {
    if (IsContest()) RecorderPut(code);
}

void LogEventGroup(std::initializer_list<uint8_t> codes) {
    if (IsContest()) RecorderPutGroup(codes);
}

bool TakePendingSecond() {
    ContestClock& clock = Clock();
    if (!clock.secondPending) return false;
    // Cleared before counting, so that one flagged second is counted once.
    clock.secondPending = false;
    return ContestClockTick();
}

bool ReadPlayKey(uint8_t& code) {
    // With no key waiting, code stays untouched and the play loop goes straight on.
    if (!vpc::KeyPressed()) return false;
    code = ReadKeyCode();
    return true;
}

bool MusicWanted() { return MusicPresent() && Settings().MusicOn; }

void InstallGameTimer(void (*handler)(vpc::Regs& r)) {
    const vpc::Vector saved = vpc::GetIntVec(kTimerVector);
    Timer().saved = saved;
    const vpc::Vector ours = vpc::MakeVector(handler);
    vpc::SetIntVec(kTimerVector, ours);
    // Should the program end inside the game (a run-time error, the machine stopping), the
    // timer vector still goes back; after the game's own restore this finds nothing to do.
    vpc::AddExitProc([saved, ours] {
        // Both vectors are held as copies, so a later InstallGameTimer that overwrites
        // Timer().saved does not change what this procedure puts back.
        if (vpc::GetIntVec(kTimerVector) == ours) vpc::SetIntVec(kTimerVector, saved);
    });
}

void RestoreGameTimer() { vpc::SetIntVec(kTimerVector, Timer().saved); }

void StartFirstLevelSong(bool stopPlayingSong) {
    const bool voice = Form().levelStartVoice;
    if (MusicWanted()) {
        if (stopPlayingSong) MusicStop();
        PlayLevelSongAfterVoice(kFirstLevelSong);
    } else if (voice) {
        PlayLevelStartVoice();
    }
}

void PlayLevelSongAfterVoice(uint8_t song) {
    // The file is read before the voice is heard, so the song can follow the voice without a pause
    // for loading.
    LoadMusic(song);
    if (Form().levelStartVoice) PlayLevelStartVoice();
    PlayLoadedMusic(true);
}

uint8_t NextLevelSong(uint8_t song) {
    // Songs 3 to 6 step up by one. Song 7 gives 7 % 7 + 1 = 1, the game-over song, which is
    // replaced by 3.
    const uint8_t next = static_cast<uint8_t>(song % 7 + 1);
    return next == 1 ? kFirstLevelSong : next;
}

void PlayLevelWonVoice() {
    if (!VoicePresent() || !Settings().SoundEffectsOn) return;
    PlayVoice(kLevelWonVoice);
    while (VoiceStatusWord() != 0) {
    }
}

void StoreContestResult(int32_t score) {
    const FrameGlobals& f = Frame();
    RecorderClose();
    StoreContestScore(f.commandLine.drive, f.commandLine.slot, f.form->game, score);
}

void EndOfGame(int32_t score, const HighScoreInput& entry, Routine gameOverPicture) {
    // The handler goes first, so it no longer runs during the song, the picture and the top-ten
    // entry.
    RestoreGameTimer();
    if (IsContest()) StoreContestResult(score);
    StartGameOverSong();
    gameOverPicture();
    if (MusicWanted()) {
        // A contest does not wait here; its song is cut off as soon as the picture routine
        // returns.
        if (!IsContest()) {
            while (!vpc::KeyPressed() && !MusicFinished()) {
            }
        }
        MusicStop();
    }
    // The key that ended the wait is dropped here, before it can be read as input to the top-ten
    // entry.
    ClearKeyBuffer();
    if (!IsContest()) Display().enterHighScore(entry);
    Display().fadeOut();
}

void EndOfReplayedGame(Routine gameOverPicture) {
    RestoreGameTimer();
    ReaderFree();
    StartGameOverSong();
    gameOverPicture();
    if (MusicWanted()) MusicStop();
    ClearKeyBuffer();
    Display().fadeOut();
}

}  // namespace gameframe
