// The diamond game as the shared frame sees it.
#include "games/balloon/frame/title_menu.h"
#include "games/diamond/diamond_game.h"

namespace diamond {

namespace {

// The CGA form starts as a copy of this one and replaces some fields, so a change here reaches the
// CGA programs too unless they override it.
gameframe::GameForm MakeVgaForm() {
    gameframe::GameForm f;
    f.game = GameId::kDiamond;
    f.initScreenTile = 1;
    f.fontFile = "WordBal.BIN";
    f.fontBytes = 2880;
    f.musicBufferBytes = kMusicBufferBytes;
    f.voiceSamples = 3;
    f.levelStartVoice = false;
    f.titlePicture = "T3.DAT";
    f.titleKeepsItsPalette = true;
    f.titleSongNeedsMusicOn = false;
    f.panelRings = 5;
    f.panelRamps = {{{48, 49, 50, 51, 52, 0, 0}, {90, 92, 94, 96, 98, 0, 0}, {9, 10, 11, 12, 13, 0, 0}}};
    f.clock = {0, 238, 145, 283, 160, 2, 243, 150};
    f.loadGameData = DiamondLoadGameData;
    f.titleMenu = gameframe::TitleMenu;
    // Contest and free play share one function, so DiamondPlayGame has to tell them apart itself.
    f.contestGame = DiamondPlayGame;
    f.playSession = DiamondPlayGame;
    f.settingsScreen = DiamondSetupScreen;
    f.topTenView = DiamondShowTopTen;
    return f;
}

}  // namespace

const gameframe::GameForm& DiamondVgaForm() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const gameframe::GameForm form = MakeVgaForm();
    return form;
}

}  // namespace diamond
