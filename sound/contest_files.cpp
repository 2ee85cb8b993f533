/*
 * Builds a path only after checking the drive prefix and the slot character by character, so no
 * other text from the caller can reach a file name.
 */
#include "sound/contest_files.h"

bool IsContestDrivePrefix(const std::string& prefix) {
    if (prefix.size() != 2 || prefix[1] != ':') return false;
    const char c = prefix[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsContestSlot(const std::string& slot) {
    return slot.size() == 1 && slot[0] >= '1' && slot[0] < static_cast<char>('1' + kContestSlots);
}

std::string ContestFileName(const std::string& drivePrefix, int game, const std::string& slot) {
    if (!IsContestDrivePrefix(drivePrefix) || !IsContestSlot(slot)) return "";
    // Comes before the range test, which would reject this 0.
    if (game == kResultSheetFile) return drivePrefix + "T" + slot + ".REC";
    if (game < kFirstContestGame || game > kLastContestGame) return "";
    return drivePrefix + "T" + static_cast<char>('0' + game) + slot + ".REC";
}
