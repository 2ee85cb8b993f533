// The package's songs: every data/songs/*.txt (but the instrument list) is compiled to the
// song format. Each song must fit the buffer its loader reads it into, and every song the
// programs load must be there.
#include <string>

#include "sound/song_format.h"
#include "tools/mkdata/gen_songs_score.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace {

constexpr const char* kInstrumentSource = "songs/instruments.txt";

struct SongSlot {
    const char* name;
    uint32_t bufferBytes;
};

// The menu's title song; the game-over song and the level songs of the balloon, numbers and
// diamond games (the game-over song is loaded by all three, so it fits the smallest buffer);
// the shooting and blast games' four songs, each read into a block of its own size.
constexpr SongSlot kSongs[] = {
    {"TITLE.ADD", song::kTitleSongBytes},
    {"GameOver.Mus", song::kBalloonMusicBytes},
    {"T11.Mus", song::kBalloonMusicBytes}, {"T12.Mus", song::kBalloonMusicBytes},
    {"T13.Mus", song::kBalloonMusicBytes}, {"T14.Mus", song::kBalloonMusicBytes},
    {"T15.Mus", song::kBalloonMusicBytes}, {"T16.Mus", song::kBalloonMusicBytes},
    {"T21.Mus", song::kNumbersMusicBytes}, {"T22.Mus", song::kNumbersMusicBytes},
    {"T23.Mus", song::kNumbersMusicBytes}, {"T24.Mus", song::kNumbersMusicBytes},
    {"T25.Mus", song::kNumbersMusicBytes}, {"T26.Mus", song::kNumbersMusicBytes},
    {"T31.Mus", song::kDiamondMusicBytes}, {"T32.Mus", song::kDiamondMusicBytes},
    {"T33.Mus", song::kDiamondMusicBytes}, {"T34.Mus", song::kDiamondMusicBytes},
    {"T35.Mus", song::kDiamondMusicBytes}, {"T36.Mus", song::kDiamondMusicBytes},
    {"T50.ADD", song::kFieldSongBytes[0]}, {"T51.ADD", song::kFieldSongBytes[1]},
    {"T52.ADD", song::kFieldSongBytes[2]}, {"T53.ADD", song::kFieldSongBytes[3]},
};

}  // namespace

void GenerateSongs(const Sources& sources, Output& out) {
    const InstrumentLibrary library =
        ParseInstruments(kInstrumentSource, ReadSourceText(sources.data, kInstrumentSource));
    std::map<std::string, Bytes> made;
    for (const std::string& path : ListSources(sources.data, "songs", ".txt")) {
        if (path == kInstrumentSource) continue;
        const Score score = ParseSong(path, ReadSourceText(sources.data, path), library);
        const SongSlot* slot = nullptr;
        for (const SongSlot& s : kSongs)
            if (score.fileName == s.name) slot = &s;
        if (!slot) throw DataError(path + ": " + score.fileName + " is not one of the package's songs");
        Bytes image = BuildSongImage(score);
        if (image.size() > slot->bufferBytes)
            throw DataError(path + ": " + std::to_string(image.size()) + " bytes, more than the " +
                            std::to_string(slot->bufferBytes) + " its loader reads");
        if (made.count(score.fileName)) throw DataError(path + ": " + score.fileName + " made twice");
        made[score.fileName] = image;
    }
    for (const SongSlot& s : kSongs) {
        const auto it = made.find(s.name);
        if (it == made.end()) throw DataError(std::string("no source makes ") + s.name);
        AddFile(out, s.name, it->second);
    }
}

}  // namespace mkdata
