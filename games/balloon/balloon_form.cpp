// The balloon game as the shared frame sees it.
#include "games/balloon/balloon_editor.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/title_menu.h"
#include "games/balloon/frame/top_ten_view.h"

namespace balloon {

namespace {

gameframe::GameForm MakeVgaForm() {
    gameframe::GameForm f;
    f.game = GameId::kBalloon;
    f.initScreenTile = 2;
    f.fontFile = "WordKid.BIN";
    f.musicBufferBytes = kMusicBufferBytes;
    f.voiceSamples = 4;
    f.levelFile = "LEVEL.KID";
    // The editor reads and writes records of this same size, with the cell at row r and column c
    // in byte (r - 1) * kWellColumns + c - 1.
    f.levelRecordBytes = kLevelRecordBytes;
    // Free play ends at level 99, one below kContestStartLevel.
    f.freePlayLevelLimit = kFreePlayLevels;
    f.titlePicture = "T1.DAT";
    f.titleSongNeedsMusicOn = false;
    f.unlockAllowsAllLevels = true;
    f.panelRings = 7;
    // Three ramps of seven colours, one colour for each of the seven rings set above.
    f.panelRamps = {{{48, 49, 50, 51, 52, 53, 54}, {90, 92, 94, 96, 98, 99, 100}, {139, 141, 143, 145, 147, 148, 149}}};
    f.clock = {2, 220, 150, 270, 165, 0, 225, 155};
    f.levelNumber = {224, 30, 258, 38, 230, 31};
    f.levelPlayable = BalloonLevelPlayable;
    f.loadGameData = BalloonLoadGameData;
    f.titleMenu = gameframe::TitleMenu;
    f.contestGame = BalloonPlaySession;
    // Contest and free play run the same session function.
    f.playSession = BalloonPlaySession;
    f.levelEditor = BalloonLevelEditor;
    f.settingsScreen = gameframe::SettingsScreen;
    f.topTenView = gameframe::ShowHiScoreTable;
    return f;
}

}  // namespace

const gameframe::GameForm& BalloonVgaForm() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const gameframe::GameForm form = MakeVgaForm();
    return form;
}

}  // namespace balloon
