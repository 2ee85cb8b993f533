/*
 * Gathers what differs between the games into one constexpr table, built bottom up: fireworks,
 * caption glyphs, entry forms and CGA views come first, then the rows that copy them or point to
 * them. The balloon, numbers and diamond games start from one shared entry form, while blast and
 * shooting spell theirs out. The rows stand in the order of the game numbers because TraitsOf
 * indexes by number, and a static_assert stops the build if that order breaks.
 */
#include "runtime/game_traits.h"

#include <array>

#include "runtime/edit_name.h"

namespace {

constexpr FireworksForm kShootingFireworks = {
    .sampleFile = "T44.VOC", .sampleExtraZeros = 256, .loadNeedsSoundEffects = false, .playNeedsSoundEffects = false};
// Same sample and padding as the shooting game; only the two sound-effects flags differ.
constexpr FireworksForm kBlastFireworks = {
    .sampleFile = "T44.VOC", .sampleExtraZeros = 256, .loadNeedsSoundEffects = true, .playNeedsSoundEffects = true};
// Used by the balloon, numbers and diamond rows alike, so an edit here reaches three games.
constexpr FireworksForm kExploFireworks = {
    .sampleFile = "Explo.Voc", .sampleExtraZeros = 0, .loadNeedsSoundEffects = false, .playNeedsSoundEffects = true};

// Glyph numbers of the congratulation box in each game's font.
constexpr HighScoreEntryText kShootingEntryText = {{40, 41, 42}, {43, 44, 45, 46, 47, 48}, 39, {37, 38, 39}, 38, 38, 0};
constexpr HighScoreEntryText kBlastEntryText = {{46, 47, 48}, {49, 50, 51, 52, 53, 54}, 45, {43, 44, 45}, 38, 38, 0};
// The glyph groups in braces equal the shooting game's; the single values differ, so the two texts
// cannot be merged.
constexpr HighScoreEntryText kBalloonFamilyEntryText = {
    {40, 41, 42}, {43, 44, 45, 46, 47, 48}, 49, {37, 38, 39}, 24, 0, 5};

// The entry of the balloon, numbers and diamond games before their own differences.
constexpr HighScoreEntryForm kBalloonFamilyEntry = {
    .text = kBalloonFamilyEntryText,
    .backgroundIsGameScreen = false,
    .fadesAround = false,
    .writesPaletteToDac = false,
    .readsKeysAway = false,
    .storesLevelLessOne = false,
    .ranksRecordScore = false,
    .cgaBoxFillOfGame = false,
    .cgaNameForm = &kCgaTopTenNameForm,
    .freeFireworks = FreeFireworkBuffers,
};

// Changes a copy, so the shared family form stays as it is for the balloon game. It must stay
// constexpr, because the constexpr table calls it.
constexpr HighScoreEntryForm NumbersEntry() {
    HighScoreEntryForm form = kBalloonFamilyEntry;
    form.writesPaletteToDac = true;
    return form;
}

// Two flags differ from the family form; the other fields are inherited, so a change to the family
// form reaches this game too.
constexpr HighScoreEntryForm DiamondEntry() {
    HighScoreEntryForm form = kBalloonFamilyEntry;
    form.fadesAround = true;
    form.ranksRecordScore = true;
    return form;
}

// Written out in full, as is the shooting form: a change to the family form does not reach either
// of them.
constexpr HighScoreEntryForm kBlastEntry = {
    .text = kBlastEntryText,
    .backgroundIsGameScreen = true,
    .fadesAround = false,
    .writesPaletteToDac = false,
    .readsKeysAway = false,
    .storesLevelLessOne = true,
    .ranksRecordScore = false,
    .cgaBoxFillOfGame = true,
    .cgaNameForm = &kCgaBlastTopTenNameForm,
    .freeFireworks = BlastFreeFireworkSample,
};

constexpr HighScoreEntryForm kShootingEntry = {
    .text = kShootingEntryText,
    .backgroundIsGameScreen = true,
    .fadesAround = false,
    .writesPaletteToDac = false,
    .readsKeysAway = true,
    .storesLevelLessOne = false,
    .ranksRecordScore = false,
    .cgaBoxFillOfGame = false,
    .cgaNameForm = &kCgaShootingTopTenNameForm,
    .freeFireworks = FreeFireworkSample,
};

constexpr CgaTopTenView kShootingCgaView = {
    {{67, 20}, {68, 35}, {25, 155}, {26, 170}, {35, 230}, {36, 245}}, 4, true, false};
constexpr CgaTopTenView kBlastCgaView = {
    {{73, 20}, {74, 35}, {27, 155}, {28, 172}, {41, 230}, {42, 247}}, 15, true, true};
// The balloon and numbers rows both point to this one view, so changing a position moves it in
// both games.
constexpr CgaTopTenView kBalloonNumbersCgaView = {
    {{67, 20}, {68, 35}, {69, 155}, {70, 170}, {35, 230}, {36, 245}}, 2, false, false};

// Only the addresses of the menu rows are taken here, which lets the table be constexpr although
// those rows are defined in another unit.
constexpr std::array<GameTraits, kGameCount> kTraits = {{
    {
        .id = GameId::kBalloon,
        .fileDigit = '1',
        .programDisk = 1,
        .voiceWait = VoiceWaitForm::kWaitThroughInt90,
        .menuRows = &kFiveItemMenuRows,
        .topTen = {TopTenLayout::kT1, "TopTen.Kid"},
        .fireworks = kExploFireworks,
        .entry = kBalloonFamilyEntry,
        .cgaTopTenView = &kBalloonNumbersCgaView,
    },
    {
        .id = GameId::kNumbers,
        .fileDigit = '2',
        .programDisk = 2,
        .voiceWait = VoiceWaitForm::kWaitThroughInt90,
        .menuRows = &kFiveItemMenuRows,
        .topTen = {TopTenLayout::kT2, "TopTen.Num"},
        .fireworks = kExploFireworks,
        .entry = NumbersEntry(),
        .cgaTopTenView = &kBalloonNumbersCgaView,
    },
    {
        .id = GameId::kDiamond,
        .fileDigit = '3',
        .programDisk = 2,
        .voiceWait = VoiceWaitForm::kWaitThroughInt90,
        .menuRows = &kDiamondMenuRows,
        .topTen = {TopTenLayout::kT3, "TopTen.Bal"},
        .fireworks = kExploFireworks,
        .entry = DiamondEntry(),
        .cgaTopTenView = nullptr,
    },
    {
        .id = GameId::kBlast,
        .fileDigit = '4',
        .programDisk = 3,
        .voiceWait = VoiceWaitForm::kOwnWaitLoop,
        .menuRows = &kFiveItemMenuRows,
        .topTen = {TopTenLayout::kNameFirst, "TOPTEN4.DAT"},
        .fireworks = kBlastFireworks,
        .entry = kBlastEntry,
        .cgaTopTenView = &kBlastCgaView,
    },
    {
        .id = GameId::kShooting,
        .fileDigit = '5',
        .programDisk = 3,
        .voiceWait = VoiceWaitForm::kOwnWaitLoop,
        .menuRows = &kFiveItemMenuRows,
        .topTen = {TopTenLayout::kNameFirst, "TOPTEN5.DAT"},
        .fireworks = kShootingFireworks,
        .entry = kShootingEntry,
        .cgaTopTenView = &kShootingCgaView,
    },
}};

// Checked at compile time: at i = 2, for instance, the row must be the diamond game with digit '0'
// + 3, that is '3'. A row out of place would make TraitsOf return another game's traits.
static_assert([] {
    for (size_t i = 0; i < kTraits.size(); ++i) {
        if (kTraits[i].id != kAllGames[i] || kTraits[i].fileDigit != '0' + GameNumber(kAllGames[i])) return false;
        if (kTraits[i].programDisk < 1 || kTraits[i].programDisk > 3) return false;
    }
    return true;
}(), "the table holds the games in the order of their numbers, each on one of the three disks");

}  // namespace

// Number 1 is at index 0. A value of 0 becomes -1 and then a huge size_t, and 6 becomes index 5,
// so at() rejects both.
const GameTraits& TraitsOf(GameId game) { return kTraits.at(static_cast<size_t>(GameNumber(game) - 1)); }

// The explicit std::string makes + append the character; with a bare literal it would be pointer
// arithmetic. The blast game gives "T4".
std::string GameFilePrefix(GameId game) { return std::string("T") + TraitsOf(game).fileDigit; }
