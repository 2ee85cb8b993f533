/*
 * Moves the ten records between file bytes and typed tables, and finds and opens the place of a
 * new score. A load decodes each whole record by its layout's offsets; after a game, TopTenPlace
 * gives the place, OpenTopTenPlace makes room, the caller fills the record, and WriteTopTenTable
 * encodes the table again. The place search relies on the table being sorted with the highest
 * score first, and inserting at the place it returns keeps that order.
 */
#include "runtime/top_ten.h"

#include <vector>

#include "platform/dos.h"
#include "platform/quiet_file_errors.h"
#include "runtime/game_traits.h"

namespace {

int32_t GetS32(const uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

int16_t GetS16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void PutS32(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

void PutS16(uint8_t* p, int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

template <uint8_t Capacity>
void GetName(const uint8_t* p, NameField<Capacity>& name) {
    // A length byte of 200 in a 15-character field becomes 15. The characters are copied up to the
    // capacity whatever the length, so bytes behind a short name survive a load and a write.
    name.length = p[0] <= Capacity ? p[0] : Capacity;
    for (uint8_t i = 0; i < Capacity; ++i) name.chars[i] = p[1 + i];
}

template <uint8_t Capacity>
void PutName(uint8_t* p, const NameField<Capacity>& name) {
    p[0] = name.length;
    for (uint8_t i = 0; i < Capacity; ++i) p[1 + i] = name.chars[i];
}

}  // namespace

const char* TopTenFileName(GameId game) { return TraitsOf(game).topTen.fileName; }

void DecodeTopTenEntry(const uint8_t* b, TopTenEntry& e) {
    GetName(b, e.name);
    // The name takes 1 + 15 bytes, so the level starts at 16 and the score, after two bytes, at
    // 18.
    e.level = GetS16(b + 16);
    e.score = GetS32(b + 18);
}

void DecodeTopTenEntry(const uint8_t* b, TopTenEntryT1& e) {
    e.level = b[0];
    e.unused = {b[1], b[2]};
    e.score = GetS32(b + 3);
    GetName(b + 7, e.name);
}

void DecodeTopTenEntry(const uint8_t* b, TopTenEntryT2& e) {
    e.level = b[0];
    e.unused = {b[1], b[2], b[3], b[4]};
    e.score = GetS32(b + 5);
    e.unused2 = b[9];
    GetName(b + 10, e.name);
}

void DecodeTopTenEntry(const uint8_t* b, TopTenEntryT3& e) {
    e.colours = b[0];
    e.pieceLength = b[1];
    e.matchLength = b[2];
    e.speed = b[3];
    e.score = GetS32(b + 4);
    GetName(b + 8, e.name);
}

void EncodeTopTenEntry(const TopTenEntry& e, uint8_t* b) {
    PutName(b, e.name);
    PutS16(b + 16, e.level);
    PutS32(b + 18, e.score);
}

void EncodeTopTenEntry(const TopTenEntryT1& e, uint8_t* b) {
    b[0] = e.level;
    b[1] = e.unused[0];
    b[2] = e.unused[1];
    PutS32(b + 3, e.score);
    PutName(b + 7, e.name);
}

void EncodeTopTenEntry(const TopTenEntryT2& e, uint8_t* b) {
    b[0] = e.level;
    for (int i = 0; i < 4; ++i) b[1 + i] = e.unused[i];
    PutS32(b + 5, e.score);
    b[9] = e.unused2;
    PutName(b + 10, e.name);
}

void EncodeTopTenEntry(const TopTenEntryT3& e, uint8_t* b) {
    b[0] = e.colours;
    b[1] = e.pieceLength;
    b[2] = e.matchLength;
    b[3] = e.speed;
    PutS32(b + 4, e.score);
    PutName(b + 8, e.name);
}

template <class Entry>
void LoadTopTenTable(const std::string& fileName, TopTenTable<Entry>& table) {
    QuietFileErrors quiet;
    std::vector<uint8_t> bytes(static_cast<size_t>(Entry::kBytes) * kTopTenRecords, 0);
    uint32_t records = 0;
    vpc::DosFile f;
    vpc::Assign(f, fileName);
    if (vpc::Reset(f, Entry::kBytes)) {
        records = vpc::BlockRead(f, bytes.data(), kTopTenRecords);
        vpc::Close(f);
    }
    for (uint32_t i = 0; i < kTopTenRecords; ++i) {
        // Clearing first means a reload from a shorter file leaves nothing of the earlier table;
        // with 3 whole records read, records 4 to 10 are empty.
        table[i] = Entry{};
        if (i < records) DecodeTopTenEntry(bytes.data() + i * Entry::kBytes, table[i]);
    }
}

template <class Entry>
void WriteTopTenTable(const std::string& fileName, const TopTenTable<Entry>& table) {
    QuietFileErrors quiet;
    std::vector<uint8_t> bytes(static_cast<size_t>(Entry::kBytes) * kTopTenRecords, 0);
    for (uint32_t i = 0; i < kTopTenRecords; ++i) EncodeTopTenEntry(table[i], bytes.data() + i * Entry::kBytes);
    vpc::DosFile f;
    vpc::Assign(f, fileName);
    if (!vpc::Rewrite(f, Entry::kBytes)) return;
    vpc::BlockWrite(f, bytes.data(), kTopTenRecords);
    vpc::Close(f);
}

template <class Entry>
int TopTenPlace(const TopTenTable<Entry>& table, int32_t score) {
    // Climbs from the bottom while the stored score is lower. With 90, 70, 70, 50 and zeros below,
    // a new 70 stops at k = 3 and takes place 4. A score of 0 passes no empty record and gives 0.
    int k = kTopTenRecords;
    while (k > 0 && table[k - 1].score < score) --k;
    return k == kTopTenRecords ? 0 : k + 1;
}

template <class Entry>
void OpenTopTenPlace(TopTenTable<Entry>& table, int place) {
    if (place < 1 || place > kTopTenRecords) return;
    // Runs from the bottom up so that each record is copied before it is overwritten. Place 8
    // copies record 9 to 10, then 8 to 9; place 10 copies nothing.
    for (int j = kTopTenRecords; j > place; --j) table[j - 1] = table[j - 2];
}

void LoadGameTopTen(GameId game) {
    const TopTenTraits& topTen = TraitsOf(game).topTen;
    const std::string name = topTen.fileName;
    WithLoadedTopTen(topTen.layout, [&](auto& table) { LoadTopTenTable(name, table); });
}

// The template bodies stand in this source and not in the header, so each record type used
// elsewhere has to be instantiated here or the program does not link.
#define TOP_TEN_INSTANTIATE(Entry)                                                          \
    template void LoadTopTenTable<Entry>(const std::string&, TopTenTable<Entry>&);         \
    template void WriteTopTenTable<Entry>(const std::string&, const TopTenTable<Entry>&);  \
    template int TopTenPlace<Entry>(const TopTenTable<Entry>&, int32_t);                   \
    template void OpenTopTenPlace<Entry>(TopTenTable<Entry>&, int);

TOP_TEN_INSTANTIATE(TopTenEntry)
TOP_TEN_INSTANTIATE(TopTenEntryT1)
TOP_TEN_INSTANTIATE(TopTenEntryT2)
TOP_TEN_INSTANTIATE(TopTenEntryT3)
