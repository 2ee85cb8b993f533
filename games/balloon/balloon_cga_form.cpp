// The balloon game's CGA programs as the shared frame sees them: the VGA build's form with the
// four-colour driver, the CGA loader and clean-up, the CGA title picture and items.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_replay.h"
#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/top_ten_view.h"

namespace balloon {

namespace {

gameframe::GameForm MakeCgaForm() {
    gameframe::GameForm f = BalloonVgaForm();
    f.adapter = &gameframe::kCgaAdapter;
    f.titlePicture = "T1C.DAT";
    f.loadGameData = BalloonCgaLoadGameData;
    f.freeGameData = BalloonCgaFreeGameData;
    f.settingsScreen = gameframe::CgaSettingsScreen;
    f.topTenView = gameframe::CgaShowHiScoreTable;
    f.clock.boxColour = 0;  // CgaFillBox type 0: the box cleared
    f.replayLoadGameData = BalloonCgaReplayLoadGameData;
    f.replayGame = BalloonReplaySession;
    return f;
}

}  // namespace

const gameframe::GameForm& BalloonCgaForm() {
    static const gameframe::GameForm form = MakeCgaForm();
    return form;
}

}  // namespace balloon
