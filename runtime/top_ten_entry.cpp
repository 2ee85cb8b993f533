#include "runtime/top_ten_entry.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/edit_name.h"
#include "runtime/fireworks.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"

namespace {

constexpr uint32_t kScreenBytes = 64000;
constexpr int16_t kNameX = 100, kNameY = 120, kNameMaxLen = 15;

// The congratulation box in one game: glyph numbers of its font, text colours, CGA fill type.
struct EntryLayout {
    int16_t headline[3];   // "congratulations", y 50
    int16_t sentence[6];   // "your score is number", y 70, before the place digits
    int16_t suffix;        // the counter word after the digits
    int16_t prompt[3];     // "leave your name", y 100
    uint16_t vgaTextColour;
    uint16_t cgaTextColour;
    int16_t cgaFillType;
};

constexpr EntryLayout kShootingLayout = {{40, 41, 42}, {43, 44, 45, 46, 47, 48}, 39, {37, 38, 39}, 38, 38, 0};
constexpr EntryLayout kBlastLayout = {{46, 47, 48}, {49, 50, 51, 52, 53, 54}, 45, {43, 44, 45}, 38, 38, 0};
constexpr EntryLayout kBalloonFamilyLayout = {{40, 41, 42}, {43, 44, 45, 46, 47, 48}, 49, {37, 38, 39}, 24, 0, 5};

constexpr int16_t kHeadlineX[3] = {100, 150, 200};
constexpr int16_t kSentenceX[6] = {95, 110, 125, 140, 155, 170};
constexpr int16_t kPromptX[3] = {100, 150, 200};
constexpr uint16_t kHeadlineColour = 48, kSentenceColour = 88, kPromptColour = 136;

const EntryLayout& LayoutOf(TopTenGame game) {
    switch (game) {
        case TopTenGame::kShooting: return kShootingLayout;
        case TopTenGame::kBlast: return kBlastLayout;
        default: return kBalloonFamilyLayout;
    }
}

FireworksGame FireworksGameOf(TopTenGame game) {
    switch (game) {
        case TopTenGame::kShooting: return FireworksGame::kShooting;
        case TopTenGame::kBlast: return FireworksGame::kBlast;
        default: return FireworksGame::kBalloonNumbersDiamond;
    }
}

// The new record's fields in each layout; the record keeps its other bytes.
void FillNewRecord(TopTenEntry& e, const HighScoreInput& in) {
    e.score = in.score;
    e.level = in.game == TopTenGame::kBlast ? static_cast<int16_t>(in.level - 1) : in.level;
}
void FillNewRecord(TopTenEntryT1& e, const HighScoreInput& in) {
    e.score = in.score;
    e.level = static_cast<uint8_t>(in.level & 0xFF);
}
void FillNewRecord(TopTenEntryT2& e, const HighScoreInput& in) {
    e.score = in.score;
    e.level = static_cast<uint8_t>(in.level & 0xFF);
}

int32_t ScoreOf(const HighScoreInput& in) {
    return in.game == TopTenGame::kDiamond && in.diamondRecord ? in.diamondRecord->score : in.score;
}

template <class Entry>
constexpr size_t kNameCapacity = decltype(Entry::name)::kCapacity;

template <class Entry>
int InsertScore(TopTenTable<Entry>& table, const HighScoreInput& in) {
    const int place = TopTenPlace(table, ScoreOf(in));
    if (place == 0) return 0;
    OpenTopTenPlace(table, place);
    Entry& e = table[place - 1];
    if constexpr (std::is_same_v<Entry, TopTenEntryT3>) {
        // the running game's record, its name field included; the typed name replaces it
        if (in.diamondRecord) e = *in.diamondRecord;
        else e.score = in.score;
    } else {
        FillNewRecord(e, in);
        e.name.length = 0;
    }
    return place;
}

template <class Entry>
void StoreNameAndWrite(TopTenTable<Entry>& table, int place, const std::string& name, TopTenGame game) {
    table[place - 1].name.assign(name);
    WriteTopTenTable(TopTenFileName(game), table);
}

template <class DrawOne>
void DrawEntryText(const EntryLayout& layout, int place, DrawOne drawGlyph) {
    for (int i = 0; i < 3; ++i) drawGlyph(kHeadlineX[i], int16_t{50}, layout.headline[i], kHeadlineColour);
    vpc::OutTextXY(190, 75, vpc::IntToStr(place));
    for (int i = 0; i < 6; ++i) drawGlyph(kSentenceX[i], int16_t{70}, layout.sentence[i], kSentenceColour);
    drawGlyph(int16_t{205}, int16_t{70}, layout.suffix, kSentenceColour);
    for (int i = 0; i < 3; ++i) drawGlyph(kPromptX[i], int16_t{100}, layout.prompt[i], kPromptColour);
}

// Written straight to the DAC's ports, from index 0, as the numbers game does.
void WritePaletteToDac(const Palette& p) {
    vpc::PortOut(0x3C8, 0);
    for (uint8_t component : p) vpc::PortOut(0x3C9, component);
}

template <class Entry>
int VgaEntry(TopTenTable<Entry>& table, const HighScoreInput& in) {
    const int place = InsertScore(table, in);
    if (place == 0) return 0;
    const EntryLayout& layout = LayoutOf(in.game);
    const bool ownsScreen = in.game == TopTenGame::kShooting || in.game == TopTenGame::kBlast;

    if (in.game == TopTenGame::kDiamond) FadeToBlack();
    LoadFireworks(FireworksGameOf(in.game), in.soundEffectsOn);
    std::fill_n(vpc::Pc().vga.begin(), kScreenBytes, uint8_t{0});
    vpc::Randomize();
    for (int n = 1; n <= kRockets; ++n) LaunchRocket(n);
    if (in.game == TopTenGame::kNumbers && in.palette) WritePaletteToDac(*in.palette);

    DrawRampFrame(75, 40, 245, 145, 4);
    FillBox(82, 47, 238, 138, 202);
    vpc::SetColor(layout.vgaTextColour);
    DrawEntryText(layout, place, DrawGlyphShadow);

    // The screen behind the show: the game's ScreenBuffer, or a block of the entry's own.
    uint8_t* background = ownsScreen ? in.screenBuffer : nullptr;
    const bool ownBlock = background == nullptr;
    if (ownBlock) background = static_cast<uint8_t*>(vpc::GetMem(kScreenBytes));
    std::copy_n(vpc::Pc().vga.begin(), kScreenBytes, background);
    SetFireworksBackground(background);
    if (in.game == TopTenGame::kDiamond && in.palette) FadeFromBlack(*in.palette);
    if (in.game == TopTenGame::kShooting) ReadWaitingKeysAway();

    std::string name;
    const EditNameForm form = {FireworksStep, FillBox, 192, 0, 150};
    EditName(kNameX, kNameY, kNameMaxLen, name, kNameCapacity<Entry>, form);
    StoreNameAndWrite(table, place, name, in.game);

    switch (in.game) {
        case TopTenGame::kShooting: FreeFireworkSample(); break;
        case TopTenGame::kBlast: BlastFreeFireworkSample(); break;
        default: FreeFireworkBuffers(); break;  // the sample and the background block
    }
    if (ownsScreen && ownBlock) {
        SetFireworksBackground(nullptr);
        vpc::FreeMem(background, kScreenBytes);
    }
    if (in.game == TopTenGame::kDiamond) FadeToBlack();
    return place;
}

void DrawCgaGlyph(int16_t x, int16_t y, int16_t n, uint16_t) { CgaDrawGlyph(x, y, n); }

template <class Entry>
int CgaEntry(TopTenTable<Entry>& table, const HighScoreInput& in) {
    const int place = InsertScore(table, in);
    if (place == 0) return 0;
    const EntryLayout& layout = LayoutOf(in.game);
    const BoxFillRoutine boxFill =
        in.game == TopTenGame::kBlast && in.cgaBoxFill ? in.cgaBoxFill : CgaFillBox;

    CgaShadeFrame(75, 40, 245, 145);
    boxFill(82, 47, 238, 138, layout.cgaFillType);
    vpc::SetColor(layout.cgaTextColour);
    DrawEntryText(layout, place, DrawCgaGlyph);
    if (in.game == TopTenGame::kShooting) ReadWaitingKeysAway();

    EditNameForm form = kCgaTopTenNameForm;
    if (in.game == TopTenGame::kShooting) form = kCgaShootingTopTenNameForm;
    if (in.game == TopTenGame::kBlast) form = {EditIdleWait10ms, boxFill, 0, 120, 150};
    std::string name;
    EditName(kNameX, kNameY, kNameMaxLen, name, kNameCapacity<Entry>, form);
    StoreNameAndWrite(table, place, name, in.game);
    return place;
}

}  // namespace

int EnterHighScore(const HighScoreInput& input) {
    switch (input.game) {
        case TopTenGame::kShooting:
        case TopTenGame::kBlast: return VgaEntry(LoadedTopTen<TopTenEntry>(), input);
        case TopTenGame::kBalloon: return VgaEntry(LoadedTopTen<TopTenEntryT1>(), input);
        case TopTenGame::kNumbers: return VgaEntry(LoadedTopTen<TopTenEntryT2>(), input);
        case TopTenGame::kDiamond: return VgaEntry(LoadedTopTen<TopTenEntryT3>(), input);
    }
    return 0;
}

int CgaEnterHighScore(const HighScoreInput& input) {
    switch (input.game) {
        case TopTenGame::kShooting:
        case TopTenGame::kBlast: return CgaEntry(LoadedTopTen<TopTenEntry>(), input);
        case TopTenGame::kBalloon: return CgaEntry(LoadedTopTen<TopTenEntryT1>(), input);
        case TopTenGame::kNumbers: return CgaEntry(LoadedTopTen<TopTenEntryT2>(), input);
        case TopTenGame::kDiamond: return CgaEntry(LoadedTopTen<TopTenEntryT3>(), input);
    }
    return 0;
}
