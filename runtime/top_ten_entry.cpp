/*
 * Takes a finished game's score into the loaded table, draws the congratulation box, asks for the
 * name and writes the file. The VGA and CGA ways share the insertion, the text layout and the
 * final store; they differ in how they draw and in the show behind the box. The record enters the
 * table before the name is typed, so the name is filled in later at the same place, and the file
 * is written only after that. The game's traits pick the record type and the steps each way takes.
 */
#include "runtime/top_ten_entry.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/cga_kit.h"
#include "runtime/edit_name.h"
#include "runtime/fireworks.h"
#include "runtime/frames.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/vga_direct.h"

namespace {

constexpr int16_t kNameX = 100, kNameY = 120, kNameMaxLen = 15;

constexpr int16_t kHeadlineX[3] = {100, 150, 200};
constexpr int16_t kSentenceX[6] = {95, 110, 125, 140, 155, 170};
constexpr int16_t kPromptX[3] = {100, 150, 200};
constexpr uint16_t kHeadlineColour = 48, kSentenceColour = 88, kPromptColour = 136;

// The new record's fields in each layout; the record keeps its other bytes.
void FillNewRecord(TopTenEntry& e, const HighScoreInput& in, const HighScoreEntryForm& form) {
    e.score = in.score;
    e.level = form.storesLevelLessOne ? static_cast<int16_t>(in.level - 1) : in.level;
}
void FillNewRecord(TopTenEntryT1& e, const HighScoreInput& in, const HighScoreEntryForm&) {
    e.score = in.score;
    // The record has one byte for the level, so only the low byte is kept: 300 would be stored as
    // 44.
    e.level = static_cast<uint8_t>(in.level & 0xFF);
}
void FillNewRecord(TopTenEntryT2& e, const HighScoreInput& in, const HighScoreEntryForm&) {
    e.score = in.score;
    e.level = static_cast<uint8_t>(in.level & 0xFF);
}

int32_t ScoreOf(const HighScoreInput& in, const HighScoreEntryForm& form) {
    // Without a record to rank, the plain score is used, the same one InsertScore then stores.
    return form.ranksRecordScore && in.diamondRecord ? in.diamondRecord->score : in.score;
}

template <class Entry>
constexpr size_t kNameCapacity = decltype(Entry::name)::kCapacity;

template <class Entry>
int InsertScore(TopTenTable<Entry>& table, const HighScoreInput& in, const HighScoreEntryForm& form) {
    const int place = TopTenPlace(table, ScoreOf(in, form));
    if (place == 0) return 0;
    OpenTopTenPlace(table, place);
    // The opened place still holds the displaced record, so its score must be replaced before the
    // table is used.
    Entry& e = table[place - 1];
    if constexpr (std::is_same_v<Entry, TopTenEntryT3>) {
        // the running game's record, its name field included; the typed name replaces it
        if (in.diamondRecord) e = *in.diamondRecord;
        else e.score = in.score;
    } else {
        FillNewRecord(e, in, form);
        // Length 0 is enough to hide the old name; its characters stay behind it in the field.
        e.name.length = 0;
    }
    return place;
}

template <class Entry>
void StoreNameAndWrite(TopTenTable<Entry>& table, int place, const std::string& name, const GameTraits& game) {
    // The assignment cuts the name to the field's capacity, 10 for the diamond record and 15 for
    // the others.
    table[place - 1].name.assign(name);
    WriteTopTenTable(game.topTen.fileName, table);
}

template <class DrawOne>
void DrawEntryText(const HighScoreEntryText& layout, int place, DrawOne drawGlyph) {
    for (int i = 0; i < 3; ++i) drawGlyph(kHeadlineX[i], int16_t{50}, layout.headline[i], kHeadlineColour);
    // The place goes in the gap between the last sentence glyph at x 170 and the suffix at 205.
    vpc::OutTextXY(190, 75, vpc::IntToStr(place));
    for (int i = 0; i < 6; ++i) drawGlyph(kSentenceX[i], int16_t{70}, layout.sentence[i], kSentenceColour);
    drawGlyph(int16_t{205}, int16_t{70}, layout.suffix, kSentenceColour);
    for (int i = 0; i < 3; ++i) drawGlyph(kPromptX[i], int16_t{100}, layout.prompt[i], kPromptColour);
}

template <class Entry>
int VgaEntry(TopTenTable<Entry>& table, const HighScoreInput& in, const GameTraits& game) {
    const HighScoreEntryForm& form = game.entry;
    const int place = InsertScore(table, in, form);
    if (place == 0) return 0;

    if (form.fadesAround) FadeToBlack();
    LoadFireworks(game.fireworks, in.soundEffectsOn);
    std::fill_n(vpc::Pc().vga.begin(), vpc::kScreenBytes, uint8_t{0});
    vpc::Randomize();
    for (int n = 1; n <= kRockets; ++n) LaunchRocket(n);
    if (form.writesPaletteToDac && in.palette) WriteDacPalette(*in.palette);

    DrawRampFrame(75, 40, 245, 145, 4);
    FillBox(82, 47, 238, 138, 202);
    vpc::SetColor(form.text.vgaTextColour);
    DrawEntryText(form.text, place, DrawGlyphShadow);

    // The screen behind the show: the game's ScreenBuffer, or a block of the entry's own.
    uint8_t* background = form.backgroundIsGameScreen ? in.screenBuffer : nullptr;
    // The entry also allocates when the game's traits ask for its screen but the input brought
    // none.
    const bool ownBlock = background == nullptr;
    if (ownBlock) background = static_cast<uint8_t*>(vpc::GetMem(vpc::kScreenBytes));
    // Copied only after the box and its text are drawn, so the fireworks' background contains
    // them.
    std::copy_n(vpc::Pc().vga.begin(), vpc::kScreenBytes, background);
    SetFireworksBackground(background);
    if (form.fadesAround && in.palette) FadeFromBlack(*in.palette);
    if (form.readsKeysAway) ReadWaitingKeysAway();

    std::string name;
    const EditNameForm nameForm = {FireworksStep, FillBox, 192, 0, 150};
    EditName(kNameX, kNameY, kNameMaxLen, name, kNameCapacity<Entry>, nameForm);
    StoreNameAndWrite(table, place, name, game);

    // Without the game's screen the free routine releases the entry's block with the sample.
    form.freeFireworks();
    // Here the free routine belongs to a game that brings its own screen, so the block is released
    // by hand. The show's pointer is cleared first so that it does not keep pointing at freed
    // memory.
    if (form.backgroundIsGameScreen && ownBlock) {
        SetFireworksBackground(nullptr);
        vpc::FreeMem(background, vpc::kScreenBytes);
    }
    if (form.fadesAround) FadeToBlack();
    return place;
}

// Gives the CGA glyph routine the four parameters DrawEntryText passes; the colour is dropped.
void DrawCgaGlyph(int16_t x, int16_t y, int16_t n, uint16_t) { CgaDrawGlyph(x, y, n); }

template <class Entry>
int CgaEntry(TopTenTable<Entry>& table, const HighScoreInput& in, const GameTraits& game) {
    const HighScoreEntryForm& form = game.entry;
    const int place = InsertScore(table, in, form);
    if (place == 0) return 0;
    const BoxFillRoutine boxFill = form.cgaBoxFillOfGame && in.cgaBoxFill ? in.cgaBoxFill : CgaFillBox;

    CgaShadeFrame(75, 40, 245, 145);
    boxFill(82, 47, 238, 138, form.text.cgaFillType);
    vpc::SetColor(form.text.cgaTextColour);
    DrawEntryText(form.text, place, DrawCgaGlyph);
    if (form.readsKeysAway) ReadWaitingKeysAway();

    // the name's box is filled the way the congratulation box is
    EditNameForm nameForm = *form.cgaNameForm;
    // nameForm is a copy, so setting its fill leaves the shared form in the traits unchanged.
    nameForm.box = boxFill;
    std::string name;
    EditName(kNameX, kNameY, kNameMaxLen, name, kNameCapacity<Entry>, nameForm);
    StoreNameAndWrite(table, place, name, game);
    return place;
}

}  // namespace

int EnterHighScore(const HighScoreInput& input) {
    const GameTraits& game = TraitsOf(input.game);
    return WithLoadedTopTen(game.topTen.layout, [&](auto& table) { return VgaEntry(table, input, game); });
}

int CgaEnterHighScore(const HighScoreInput& input) {
    const GameTraits& game = TraitsOf(input.game);
    return WithLoadedTopTen(game.topTen.layout, [&](auto& table) { return CgaEntry(table, input, game); });
}
