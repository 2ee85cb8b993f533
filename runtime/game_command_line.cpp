/*
 * Checks the program parameters and turns them into a GameCommandLine, then a line into its log
 * name. Both parsers go through SlotAndDrive, so a contest line holds only a slot and drive that
 * passed its checks.
 */
#include "runtime/game_command_line.h"

#include "platform/programs.h"
#include "runtime/game_traits.h"
#include "sound/contest_files.h"

namespace {

std::optional<GameCommandLine> SlotAndDrive(const std::string& slot, const std::string& drive) {
    if (!IsContestSlot(slot) || !IsContestDrivePrefix(drive)) return std::nullopt;
    return GameCommandLine{true, slot, drive};
}

}  // namespace

GameCommandLine ParseContestLine() {
    if (vpc::ParamCount() != 3 || vpc::ParamStr(1) != "RACE") return GameCommandLine{};
    return SlotAndDrive(vpc::ParamStr(2), vpc::ParamStr(3)).value_or(GameCommandLine{});
}

std::optional<GameCommandLine> ParseReplayLine() {
    if (vpc::ParamCount() != 2) return std::nullopt;
    return SlotAndDrive(vpc::ParamStr(1), vpc::ParamStr(2));
}

std::string SessionLogName(const GameCommandLine& line, GameId game) {
    if (!line.contest) return "";
    // Subtracting '0' turns the digit character into its number: '3' gives 3.
    return ContestFileName(line.drive, TraitsOf(game).fileDigit - '0', line.slot);
}
