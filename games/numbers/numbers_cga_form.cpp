// The numbers game's CGA programs as the shared frame sees them: the VGA build's form with the
// four-colour driver, the CGA loader and clean-up, the CGA title picture and items. Its title
// menu has no hidden sequence and keeps the keys typed around an item.
#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/top_ten_view.h"
#include "games/numbers/numbers_cga.h"
#include "games/numbers/numbers_game.h"

namespace numbers {

namespace {

gameframe::GameForm MakeCgaForm() {
    gameframe::GameForm f = NumbersVgaForm();
    f.adapter = &gameframe::kCgaAdapter;
    f.titlePicture = "T2C.DAT";
    f.titleHasHiddenSequence = false;
    f.titleItemsClearKeys = false;
    f.loadGameData = NumbersCgaLoadGameData;
    f.freeGameData = NumbersCgaFreeGameData;
    f.settingsScreen = gameframe::CgaSettingsScreen;
    f.topTenView = gameframe::CgaShowHiScoreTable;
    f.clock.boxColour = 0;  // CgaFillBox type 0: the box cleared
    f.replayLoadGameData = NumbersCgaLoadGameData;
    f.replayGame = NumbersReplaySession;
    return f;
}

}  // namespace

const gameframe::GameForm& NumbersCgaForm() {
    static const gameframe::GameForm form = MakeCgaForm();
    return form;
}

}  // namespace numbers
