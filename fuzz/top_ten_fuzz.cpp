// Top-ten tables: the input as every game's table, read, a place opened for a new score and
// written back in each game's layout, and the balloon, numbers and diamond games' top-ten views
// shown from their title menus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "programs/entries.h"
#include "runtime/game_traits.h"
#include "runtime/top_ten.h"

namespace {

template <class Entry>
void ReadPlaceAndWrite(const std::string& file, int32_t score) {
    TopTenTable<Entry> table{};
    LoadTopTenTable(file, table);
    const int place = TopTenPlace(table, score);
    if (place < 0 || place > 10) std::abort();
    if (place >= 1 && place <= 10) OpenTopTenPlace(table, place);
    WriteTopTenTable(file, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const int32_t score = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) : 0;
    for (GameId game : kAllGames) fuzz::PutFile(TopTenFileName(game), data, size);
    fuzz::RunInGraphics("SVGA256", [&] {
        ReadPlaceAndWrite<TopTenEntry>(TopTenFileName(GameId::kShooting), score);
        ReadPlaceAndWrite<TopTenEntryT1>(TopTenFileName(GameId::kBalloon), score);
        ReadPlaceAndWrite<TopTenEntryT2>(TopTenFileName(GameId::kNumbers), score);
        ReadPlaceAndWrite<TopTenEntryT3>(TopTenFileName(GameId::kDiamond), score);
    }, fuzz::kTicksPerMinute);
    for (GameId game : kAllGames) fuzz::PutFile(TopTenFileName(game), data, size);
    // The balloon and numbers games' item 4, the diamond game's item 3 (then its quit item).
    const char* keys = "60 Down\n+4 Down\n+4 Down\n+4 Enter\n+80 Esc\n";
    for (vpc::ProgramEntry entry : {programs::Blokan1VMain, programs::Blokan2VMain, programs::Blokan3VMain})
        fuzz::RunEntry(entry, "", keys, 300);
    return 0;
}
