// The diamond game's CGA programs as the shared frame sees them: the VGA build's form with the
// four-colour driver, the CGA loaders and clean-up, the CGA title picture and items. The
// title menu leaves the keyboard buffer as it is around an item.
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"

namespace diamond {

namespace {

gameframe::GameForm MakeCgaForm() {
    gameframe::GameForm f = DiamondVgaForm();
    f.adapter = &gameframe::kCgaAdapter;
    f.titlePicture = "T3C.DAT";
    f.titleItemsClearKeys = false;
    f.loadGameData = DiamondCgaLoadGameData;
    f.freeGameData = DiamondCgaFreeGameData;
    f.settingsScreen = DiamondCgaSetupScreen;
    f.topTenView = DiamondCgaShowTopTen;
    f.clock.boxColour = 0;  // CgaFillBox type 0: the box cleared
    return f;
}

gameframe::GameForm MakeReplayCgaForm() {
    gameframe::GameForm f = MakeCgaForm();
    f.clock.boxColour = 2;  // CgaFillBox type 2: the box interleaved
    f.replayLoadGameData = DiamondCgaReplayLoadGameData;
    f.replayGame = DiamondReplayGame;
    return f;
}

}  // namespace

const gameframe::GameForm& DiamondCgaForm() {
    static const gameframe::GameForm form = MakeCgaForm();
    return form;
}

const gameframe::GameForm& DiamondReplayCgaForm() {
    static const gameframe::GameForm form = MakeReplayCgaForm();
    return form;
}

}  // namespace diamond
