/*
 * Runs the games or their replays for one chosen slot. RunContest and RunReplay share the loop in
 * RunSeries and differ only in the functions they pass for program name and command line.
 */
#include "menu/series.h"

#include "menu/contest_table.h"
#include "menu/menu_state.h"
#include "menu/program_runs.h"
#include "runtime/game_traits.h"
#include "runtime/key_buffer.h"

namespace {

// Holds for 0 to 9 only, since one character is made.
std::string Digit(int n) { return std::string(1, static_cast<char>('0' + n)); }

using NameOf = std::string (*)(GameId game);
using ArgumentsOf = std::string (*)(uint8_t slot);

void RunSeries(NameOf name, ArgumentsOf arguments) {
    const uint8_t slot = ChooseContestSlot();
    if (slot == 0 || slot > kContestRows) return;
    for (GameId game : kAllGames) {
        // The arguments are rebuilt for each run, so they carry the DataDrive of that moment.
        RunProgram(name(game), arguments(slot));
        ClearKeyBuffer();
        if (MenuState().LastExitCode == 1) return;
    }
}

}  // namespace

std::string GameProgramName(GameId game) { return std::string("Blokan") + TraitsOf(game).fileDigit + "V.EXE"; }

std::string ContestArguments(uint8_t slot) { return "RACE " + Digit(slot) + " " + MenuState().DataDrive; }

std::string ReplayProgramName(GameId game) { return std::string("Rerun_") + TraitsOf(game).fileDigit + "V.EXE"; }

std::string ReplayArguments(uint8_t slot) { return Digit(slot) + " " + MenuState().DataDrive; }

void RunContest() { RunSeries(GameProgramName, ContestArguments); }

void RunReplay() { RunSeries(ReplayProgramName, ReplayArguments); }
