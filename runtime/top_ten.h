// The top-ten tables of the games: ten records, best first, no header, one file per game,
// read whole at start-up and written back whole after an entry. Four record layouts; all
// integers little-endian, names length-prefixed (a length byte, then the capacity in
// characters; bytes after the length are not significant).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/programs.h"
#include "runtime/game_id.h"

constexpr int kTopTenRecords = 10;

// The table's file name as the game writes it (the balloon game reads it as "TopTen.KID",
// which is the same file).
const char* TopTenFileName(GameId game);

// A length-prefixed name of Capacity characters. A length above the capacity never survives
// loading (see LoadTopTenTable), so text() never reads past the field.
template <uint8_t Capacity>
struct NameField {
    static constexpr uint8_t kCapacity = Capacity;
    uint8_t length = 0;
    std::array<uint8_t, Capacity> chars{};

    std::string text() const {
        const uint8_t n = length < Capacity ? length : Capacity;
        return std::string(chars.begin(), chars.begin() + n);
    }
    // A longer text is cut to the capacity, as an assignment to the field is.
    void assign(const std::string& s) {
        length = static_cast<uint8_t>(s.size() < Capacity ? s.size() : Capacity);
        for (uint8_t i = 0; i < length; ++i) chars[i] = static_cast<uint8_t>(s[i]);
    }
};

// Shooting and blast games, 22 bytes: name at 0, level at 16, score at 18.
struct TopTenEntry {
    static constexpr uint16_t kBytes = 22;
    NameField<15> name;
    int16_t level = 0;  // shooting: GameLevel; blast: GameLevel - 1
    int32_t score = 0;
};

// Balloon game, 23 bytes: level at 0, two unused bytes, score at 3, name at 7.
struct TopTenEntryT1 {
    static constexpr uint16_t kBytes = 23;
    uint8_t level = 0;
    std::array<uint8_t, 2> unused{};  // kept as they were by the insertion
    int32_t score = 0;
    NameField<15> name;
};

// Numbers game, 26 bytes: level at 0, four unused bytes, score at 5, an unused byte, name at 10.
struct TopTenEntryT2 {
    static constexpr uint16_t kBytes = 26;
    uint8_t level = 0;
    std::array<uint8_t, 4> unused{};
    int32_t score = 0;
    uint8_t unused2 = 0;
    NameField<15> name;
};

// Diamond game, 19 bytes: the four settings of the game, score at 4, name at 8. The running
// game keeps its settings and score in the same layout.
struct TopTenEntryT3 {
    static constexpr uint16_t kBytes = 19;
    uint8_t colours = 0;
    uint8_t pieceLength = 0;
    uint8_t matchLength = 0;
    uint8_t speed = 0;
    int32_t score = 0;
    NameField<10> name;
};

template <class Entry>
using TopTenTable = std::array<Entry, kTopTenRecords>;

// The record layout a game's table has: which of the four record types above it holds.
enum class TopTenLayout : uint8_t {
    kNameFirst,  // TopTenEntry
    kT1,         // TopTenEntryT1
    kT2,         // TopTenEntryT2
    kT3,         // TopTenEntryT3
};

// Record bytes <-> fields. A name length byte above the field's capacity is clamped to it on
// decoding: the files are outside input, and a longer length would make every reader of the
// name run into the next fields.
void DecodeTopTenEntry(const uint8_t* bytes, TopTenEntry& e);
void DecodeTopTenEntry(const uint8_t* bytes, TopTenEntryT1& e);
void DecodeTopTenEntry(const uint8_t* bytes, TopTenEntryT2& e);
void DecodeTopTenEntry(const uint8_t* bytes, TopTenEntryT3& e);
void EncodeTopTenEntry(const TopTenEntry& e, uint8_t* bytes);
void EncodeTopTenEntry(const TopTenEntryT1& e, uint8_t* bytes);
void EncodeTopTenEntry(const TopTenEntryT2& e, uint8_t* bytes);
void EncodeTopTenEntry(const TopTenEntryT3& e, uint8_t* bytes);

// The table the program loaded at start-up, kept for the run (one per record layout; each
// program uses the one of its game).
template <class Entry>
struct TopTenGlobals {
    TopTenTable<Entry> records{};
};
template <class Entry>
TopTenTable<Entry>& LoadedTopTen() {
    return vpc::ProgramState<TopTenGlobals<Entry>>().records;
}

// Calls f with the LoadedTopTen of the layout's record type and returns what it returns (the
// same type for every record type).
template <class F>
decltype(auto) WithLoadedTopTen(TopTenLayout layout, F&& f) {
    switch (layout) {
        case TopTenLayout::kT1: return f(LoadedTopTen<TopTenEntryT1>());
        case TopTenLayout::kT2: return f(LoadedTopTen<TopTenEntryT2>());
        case TopTenLayout::kT3: return f(LoadedTopTen<TopTenEntryT3>());
        case TopTenLayout::kNameFirst: break;
    }
    return f(LoadedTopTen<TopTenEntry>());
}

// Reads the file's ten records. Records a missing or short file does not hold whole are left
// empty (name "", score 0, all fields 0).
template <class Entry>
void LoadTopTenTable(const std::string& fileName, TopTenTable<Entry>& table);
// Creates the file anew and writes the ten records in order. Failures are not reported: the
// table in memory stays as it is for the rest of the run.
template <class Entry>
void WriteTopTenTable(const std::string& fileName, const TopTenTable<Entry>& table);

// The game's table file (TopTenFileName) into the LoadedTopTen of its layout (the game's
// traits: TopTenEntry for the shooting and blast games, TopTenEntryT1 balloon, T2 numbers, T3
// diamond), as the game's start-up reads it.
void LoadGameTopTen(GameId game);

// The place a new score takes: 1-10, or 0 when it does not rank. A score must be greater
// than a stored one to pass it, so it ranks below an equal score, and a score not above the
// tenth does not enter.
template <class Entry>
int TopTenPlace(const TopTenTable<Entry>& table, int32_t score);
// Moves records place..9 one down (record 10 is dropped); record `place` keeps its old
// contents until the caller fills it.
template <class Entry>
void OpenTopTenPlace(TopTenTable<Entry>& table, int place);
