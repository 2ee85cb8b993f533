// The numbers game as the shared frame sees it.
#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/title_menu.h"
#include "games/balloon/frame/top_ten_view.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_editor.h"
#include "games/numbers/numbers_game.h"

namespace numbers {

namespace {

// Fills the table through which the shared frame runs this game: its files, screen positions and
// entry functions. The replay build starts from a copy of it, so a change here reaches the replay
// too.
gameframe::GameForm MakeVgaForm() {
    gameframe::GameForm f;
    f.game = GameId::kNumbers;
    f.initScreenTile = 1;
    f.fontFile = "WordNum.BIN";
    f.musicBufferBytes = kMusicBufferBytes;
    f.voiceSamples = 4;
    f.levelFile = "LEVEL.NUM";
    f.levelRecordBytes = kLevelRecordBytes;
    // The loader copies this into the settings as LevelLimit; contests start just above it, at
    // level 51.
    f.freePlayLevelLimit = kFreePlayLevels;
    f.titlePicture = "T2.DAT";
    f.titleSongNeedsMusicOn = true;
    f.unlockAllowsAllLevels = false;
    f.clock = {3, 220, 150, 270, 165, 0, 225, 155};
    f.levelNumber = {246, 36, 273, 43, 247, 36};
    f.levelPlayable = NumbersLevelPlayable;
    f.loadGameData = NumbersLoadGameData;
    f.titleMenu = gameframe::TitleMenu;
    // Contest and free play share one function, which asks the frame whether a contest is on and
    // sets up the clock accordingly.
    f.contestGame = NumbersPlaySession;
    f.playSession = NumbersPlaySession;
    f.levelEditor = NumbersLevelEditor;
    f.settingsScreen = gameframe::SettingsScreen;
    f.topTenView = gameframe::ShowHiScoreTable;
    f.hiScoreLayout = &gameframe::kNumbersHiScoreLayout;
    return f;
}

}  // namespace

const gameframe::GameForm& NumbersVgaForm() {
    static const gameframe::GameForm form = MakeVgaForm();
    return form;
}

}  // namespace numbers
