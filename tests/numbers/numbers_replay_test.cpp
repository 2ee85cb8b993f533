// The numbers game's replay: a contest played by Blokan2V from a key script and replayed by
// Rerun_2V from its log, compared at every log position both runs showed (the board as symbols
// and level tiles, the falling tile and its place, score, level and clock) and on the final
// screen but the preview; logs cut short or spoilt end cleanly; the exit codes. A contest
// played by Blokan2C replays the same way in Rerun_2C, and in Rerun_2V to the same end.
//
// The games run in this process on a machine of their own, with a host that looks at every
// 70 Hz frame while the game's timer handler is installed: for each position in the log (the
// bytes logged, or the bytes the replay has taken) it keeps the last frame's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/replay_log.h"
#include "games/numbers/numbers_state.h"
#include "platform/audio_events.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "programs/entries.h"
#include "sound/recorder.h"
#include "tests/support/game_runs.h"
#include "tests/support/host_files.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"

using namespace vpc;
using numbers_fixture::Bytes;
using numbers_fixture::NumbersLevel;
using numbers_fixture::Repeat;

namespace {

namespace fs = std::filesystem;

struct Snapshot {
    numbers::CharRows chars{};
    numbers::LevelRows levels{};
    uint8_t tile = 0, level = 0, minutes = 0, seconds = 0;
    int16_t column = 0, row = 0;
    int32_t score = 0;
};

Snapshot TakeState() {
    const numbers::NumbersGlobals& g = numbers::Game();
    const gameframe::ContestClock& clock = gameframe::Clock();
    return Snapshot{g.charGrid, g.levelGrid, g.currentTile, g.GameLevel, clock.minutes, clock.seconds,
                    g.tileColumn, g.tileRow, g.GameScore};
}

bool operator==(const Snapshot& a, const Snapshot& b) {
    return a.chars == b.chars && a.levels == b.levels && a.tile == b.tile && a.level == b.level && a.minutes == b.minutes &&
           a.seconds == b.seconds && a.column == b.column && a.row == b.row && a.score == b.score;
}

std::string Describe(const Snapshot& s) {
    std::string text = "level " + std::to_string(s.level) + " score " + std::to_string(s.score) + " clock " +
                       std::to_string(s.minutes) + ":" + std::to_string(s.seconds) + " tile " + std::to_string(s.tile) +
                       " at " + std::to_string(s.column) + "," + std::to_string(s.row) + "\n";
    for (int r = 1; r <= 15; ++r) text += std::string(s.chars[static_cast<size_t>(r)].begin() + 1, s.chars[static_cast<size_t>(r)].end()) + "|\n";
    return text;
}

// The preview's cell on the play screen, the one place where the two runs may differ.
bool InPreview(int x, int y) { return x >= 247 && x < 258 && y >= 92 && y < 103; }

using CgaMemory = std::array<uint8_t, 16384>;

class Observer : public test::FrameHost {
public:
    Observer(const Machine& m, std::function<int()> position) : biosTimer_(m.vectors[0x1C]), position_(std::move(position)) {}
    void OnFrame(Machine& m) override {
        if (m.programStack.empty()) return;
        if (m.vectors[0x1C] == biosTimer_) {
            if (sessionSeen_) {  // the game-over caption and the final board
                screen = m.vga;
                cgaScreen = m.cga;
                final = TakeState();
                finalPosition = position_();
            }
            return;
        }
        sessionSeen_ = true;
        byPosition[position_()] = TakeState();
        screen = m.vga;
        cgaScreen = m.cga;
    }
    std::map<int, Snapshot> byPosition;
    std::array<uint8_t, 65536> screen{};
    CgaMemory cgaScreen{};
    Snapshot final;
    int finalPosition = -1;

private:
    Vector biosTimer_;
    std::function<int()> position_;
    bool sessionSeen_ = false;
};

struct GameRun {
    int exitCode = -1;
    std::map<int, Snapshot> byPosition;
    std::array<uint8_t, 65536> screen{};
    CgaMemory cgaScreen{};
    Snapshot final;  // after the game
    int finalPosition = -1;
};

GameRun RunGame(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                std::function<int()> position, uint64_t maxTicks = 40000, AudioSink* audio = nullptr) {
    test::TestMachine tm;
    tm.m.audio = audio;
    Observer observer(tm.m, std::move(position));
    GameRun run;
    run.exitCode = test::RunEntryWithKeys(tm.m, entry, dir, tail, keys, observer, maxTicks);
    run.byPosition = std::move(observer.byPosition);
    run.screen = observer.screen;
    run.cgaScreen = observer.cgaScreen;
    run.final = observer.final;
    run.finalPosition = observer.finalPosition;
    return run;
}

int Recorded() { return RecorderCount(); }
int Replayed() { return gameframe::ReplayBytesTaken(); }

// The contest's levels: 51-55 won by the first landing (their own true relation clears them),
// then levels whose tiles only relations of dropped tiles can clear.
Bytes LevelFile() {
    Bytes file = Repeat(NumbersLevel({"1=1"}), 55);
    const Bytes hard = Repeat(NumbersLevel({"1.......2.....3", "4=4..5<6..7>1.#"}), 44);
    file.insert(file.end(), hard.begin(), hard.end());
    return file;
}

// Keys for the whole five minutes: the tiles dropped in turn into the 15 columns, each from
// the left edge, stepped right, and the letters that stand for the arrows among them.
std::string ContestKeys() {
    std::string keys;
    int t = 60, column = 0;
    while (t < 6000) {
        for (int i = 0; i < 8; ++i, t += 2) keys += std::to_string(t) + (i % 3 == 2 ? " K\n" : " Left\n");
        for (int i = 0; i < column; ++i, t += 2) keys += std::to_string(t) + (i % 4 == 3 ? " M\n" : " Right\n");
        keys += std::to_string(t) + (column % 2 ? " Space\n" : " Down\n");
        t += 4;
        column = (column + 1) % 15;
    }
    return keys;
}

struct Contest {
    std::string dir;
    Bytes log;
    int32_t storedScore = 0;
    GameRun play;
};

Contest PlayContest(const std::string& tag, const std::string& keys, ProgramEntry game = programs::Blokan2VMain) {
    Contest c;
    c.dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(c.dir + "/LEVEL.NUM", LevelFile());
    test::WriteHostFile(c.dir + "/T3.REC", test::Sheet({0, 0, 0, 0, 0}));
    fs::remove(c.dir + "/T23.REC");
    c.play = RunGame(game, c.dir, "RACE 3 C:", keys, Recorded);
    c.log = test::ReadHostBytes(c.dir + "/T23.REC");
    c.storedScore = test::SheetRecord(test::ReadHostBytes(c.dir + "/T3.REC"), 2);
    return c;
}

const Contest& VgaContest() {
    static const Contest c = PlayContest("numbers-replay", ContestKeys());
    return c;
}

std::string ReplayFolder(const std::string& tag, const Bytes& log) {
    const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(dir + "/LEVEL.NUM", LevelFile());
    test::WriteHostFile(dir + "/T23.REC", log);
    return dir;
}

GameRun Replay(const Bytes& log, const std::string& tag, const std::string& keys = "", ProgramEntry replay = programs::Rerun2VMain,
               AudioSink* audio = nullptr) {
    return RunGame(replay, ReplayFolder(tag, log), "3 C:", keys, Replayed, 40000, audio);
}

// Counts the voice samples started that are as long as the first one (the level-start voice).
struct LevelStartVoices : AudioSink {
    size_t firstLength = 0;
    int count = 0;
    void Push(const AudioEvent& e) override {
        if (e.type != AudioEvent::Type::VoiceStart || !e.pcm) return;
        size_t length = 0;
        for (const PcmSegment& segment : *e.pcm) length += segment.samples.size();
        if (firstLength == 0) firstLength = length;
        count += length == firstLength;
    }
    void AdvanceTo(uint64_t) override {}
};

const Contest& CgaContest() {
    static const Contest c = PlayContest("numbers-cga-replay", ContestKeys(), programs::Blokan2CMain);
    return c;
}

GameRun CgaReplay(const Bytes& log, const std::string& tag, const std::string& keys = "") {
    return Replay(log, tag, keys, programs::Rerun2CMain);
}

// Every position both runs showed; returns how many were compared.
int ExpectSameGame(const GameRun& play, const GameRun& replay) {
    int compared = 0;
    for (const auto& [pos, p] : play.byPosition) {
        auto it = replay.byPosition.find(pos);
        if (it == replay.byPosition.end()) continue;
        if (!(p == it->second)) {
            ADD_FAILURE() << "after log byte " << pos << ":\nplayed " << Describe(p) << "replayed " << Describe(it->second);
            return compared;
        }
        ++compared;
    }
    return compared;
}

int DifferentPixelsButThePreview(const GameRun& a, const GameRun& b) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += !InPreview(x, y) && a.screen[static_cast<size_t>(y * 320 + x)] != b.screen[static_cast<size_t>(y * 320 + x)];
    return n;
}

int DifferentCgaPixelsButThePreview(const GameRun& a, const GameRun& b) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += !InPreview(x, y) && numbers_fixture::CgaMemoryPixel(a.cgaScreen.data(), x, y) != numbers_fixture::CgaMemoryPixel(b.cgaScreen.data(), x, y);
    return n;
}

}  // namespace

TEST(NumbersReplay, AContestReplaysToTheSameGameAtEveryLoggedPositionAndTheSameFinalScreen) {
    const Contest& c = VgaContest();
    ASSERT_EQ(c.play.exitCode, 0);
    EXPECT_EQ(std::count(c.log.begin(), c.log.end(), 254), 300) << "the game ran to 0:00";
    EXPECT_GT(c.storedScore, 1000) << "relations were cleared";
    EXPECT_EQ(c.play.final.level, 56) << "five levels were won";
    // Keys other than Esc pressed during the replay change nothing.
    const GameRun replay = Replay(c.log, "numbers-replay-run", "40 Left\n300 Down\n900 a\n1500 Enter\n");
    EXPECT_EQ(replay.exitCode, 0) << "the replay ends by itself";
    EXPECT_EQ(replay.finalPosition, static_cast<int>(c.log.size())) << "the whole log was taken";
    EXPECT_GT(ExpectSameGame(c.play, replay), static_cast<int>(c.log.size()) / 4);
    EXPECT_TRUE(replay.final == c.play.final) << "played " << Describe(c.play.final) << "replayed " << Describe(replay.final);
    const Snapshot& last = replay.final;
    EXPECT_EQ(last.score, c.storedScore);
    EXPECT_EQ(last.minutes, 0);
    EXPECT_EQ(last.seconds, 0);
    EXPECT_EQ(DifferentPixelsButThePreview(c.play, replay), 0) << "the final screens differ";
}

TEST(NumbersReplay, LogsCutShortOrSpoiltReplayAlikeUpToTheirFaultAndEndWith0) {
    const Contest& c = VgaContest();
    const size_t n = c.log.size();
    for (size_t cut : {size_t{0}, size_t{1}, n / 3, n / 2, n - 1}) {
        const Bytes log(c.log.begin(), c.log.begin() + static_cast<long>(cut));
        const GameRun run = Replay(log, "numbers-replay-cut");
        EXPECT_EQ(run.exitCode, 0) << cut;
        if (cut == 0) {
            EXPECT_TRUE(run.byPosition.empty()) << "no first tile, no game shown";
        }
        for (const auto& [pos, s] : run.byPosition) EXPECT_LE(pos, static_cast<int>(cut));
        if (cut > 1) ExpectSameGame(c.play, run);
    }
    // A byte that is no tile where a tile is due ends the game there; a byte no key writes is
    // consumed.
    for (uint8_t spoil : {uint8_t{0}, uint8_t{22}, uint8_t{200}, uint8_t{255}}) {
        Bytes log = c.log;
        const size_t at = static_cast<size_t>(std::find_if(log.begin() + static_cast<long>(n / 2), log.end(),
                                                           [](uint8_t b) { return b >= 1 && b <= 21; }) - log.begin());
        ASSERT_LT(at, n);
        log[at] = spoil;
        const GameRun run = Replay(log, "numbers-replay-spoilt");
        EXPECT_EQ(run.exitCode, 0) << int(spoil);
        for (const auto& [pos, s] : run.byPosition) {
            EXPECT_TRUE(s.tile >= 1 && s.tile <= 21) << pos;
            EXPECT_LE(s.minutes, 5) << pos;
        }
    }
}

TEST(NumbersReplay, TheRealEscEndsWith1AndALoggedEscWith0) {
    const GameRun real = Replay(VgaContest().log, "numbers-replay-esc", "200 Esc\n");
    EXPECT_EQ(real.exitCode, 1);
    const Contest c = PlayContest("numbers-replay-logged-esc", "50 Down\n70 Left\n90 Esc\n");
    EXPECT_EQ(c.play.exitCode, 1);
    ASSERT_EQ(std::count(c.log.begin(), c.log.end(), 27), 1);
    const GameRun replay = Replay(c.log, "numbers-replay-logged-esc-run");
    EXPECT_EQ(replay.exitCode, 0);
    EXPECT_GT(ExpectSameGame(c.play, replay), 0);
    EXPECT_TRUE(replay.final == c.play.final);
    EXPECT_EQ(DifferentPixelsButThePreview(c.play, replay), 0);
}

TEST(NumbersReplay, ACgaContestReplaysInRerun_2CToTheSameGameAndScreenAndInRerun_2VToTheSameEnd) {
    const Contest& c = CgaContest();
    ASSERT_EQ(c.play.exitCode, 0);
    EXPECT_EQ(std::count(c.log.begin(), c.log.end(), 254), 300) << "the game ran to 0:00";
    EXPECT_GT(c.storedScore, 1000) << "relations were cleared";
    EXPECT_GE(c.play.final.level, 56) << "five levels were won";
    const int levelsWon = c.play.final.level - 51;
    for (ProgramEntry replay : {programs::Rerun2CMain, programs::Rerun2VMain}) {
        LevelStartVoices voices;
        const GameRun run = Replay(c.log, "numbers-cga-replay-run", "40 Left\n300 Down\n900 a\n", replay, &voices);
        const bool cga = replay == programs::Rerun2CMain;
        const char* name = cga ? "Rerun_2C" : "Rerun_2V";
        // With the music on, Rerun_2C starts each new level with the level-start voice.
        EXPECT_EQ(voices.count, cga ? 1 + levelsWon : 1) << name;
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.finalPosition, static_cast<int>(c.log.size())) << name << ": the whole log was taken";
        // The CGA replay waits 5 ms a tick: fewer of its positions meet a frame.
        EXPECT_GT(ExpectSameGame(c.play, run), static_cast<int>(c.log.size()) / 6) << name;
        EXPECT_TRUE(run.final == c.play.final) << name << ": played " << Describe(c.play.final) << "replayed " << Describe(run.final);
        EXPECT_EQ(run.final.score, c.storedScore) << name;
        if (replay == programs::Rerun2CMain) {
            EXPECT_EQ(DifferentCgaPixelsButThePreview(c.play, run), 0) << "the final screens differ";
        }
    }
}

TEST(NumbersReplay, CgaLogsCutShortOrSpoiltEndWith0AndTheRealEscWith1) {
    const Contest& c = CgaContest();
    const size_t n = c.log.size();
    for (size_t cut : {size_t{0}, n / 2, n - 1}) {
        const GameRun run = CgaReplay(Bytes(c.log.begin(), c.log.begin() + static_cast<long>(cut)), "numbers-cga-replay-cut");
        EXPECT_EQ(run.exitCode, 0) << cut;
        if (cut == 0) {
            EXPECT_TRUE(run.byPosition.empty()) << "no first tile, no game shown";
        }
        for (const auto& [pos, s] : run.byPosition) EXPECT_LE(pos, static_cast<int>(cut));
        if (cut > 1) ExpectSameGame(c.play, run);
    }
    Bytes spoilt = c.log;
    const auto tile = std::find_if(spoilt.begin() + static_cast<long>(n / 3), spoilt.end(), [](uint8_t b) { return b >= 1 && b <= 21; });
    ASSERT_NE(tile, spoilt.end());
    *tile = 42;
    const GameRun run = CgaReplay(spoilt, "numbers-cga-replay-spoilt");
    EXPECT_EQ(run.exitCode, 0);
    for (const auto& [pos, s] : run.byPosition) EXPECT_TRUE(s.tile >= 1 && s.tile <= 21) << pos;
    EXPECT_EQ(CgaReplay(c.log, "numbers-cga-replay-esc", "200 Esc\n").exitCode, 1);
}
