/*
 * Replays one session log: the form and the replay flag are set and the reader is opened before
 * the hooks run, and ShutDownAndHalt frees the reader at the end.
 */
#include "games/shooting/frame/shooting_replay_entry.h"

#include <optional>

#include "games/shooting/frame/shooting_program.h"
#include "runtime/game_command_line.h"
#include "sound/recorder.h"

namespace shootingframe {

void ReplayEntry(const FrameForm& form, const ReplayHooks& hooks) {
    FrameGlobals& f = Frame();
    f.form = &form;
    f.replay = true;
    const std::optional<GameCommandLine> line = ParseReplayLine();
    if (line) Resources().commandLine = *line;
    ReaderOpen(line ? SessionLogName(*line, form.game) : "");
    hooks.startUp();
    PlayMusic(kPlaySong);
    hooks.replayGame();
    PlayMusic(kMenuSong);
    ShutDownAndHalt();
}

}  // namespace shootingframe
