// The balloon game's replay: contest games played from key scripts and replayed from their
// logs, compared at every logged event (the well, the falling piece, score, level and clock,
// and the well's cells and the side panel as they are on the screen); logs cut short or spoilt;
// the balloon's wait at the top; the replay's keys and its command line.
//
// The games run in this process on a machine of their own, with a host that looks at every
// 70 Hz frame: for each position in the log (the bytes logged, or the bytes the replay has
// taken) it keeps what the last frame before the next byte showed. At that moment both runs
// have applied the same events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/balloon/balloon_replay.h"
#include "games/balloon/balloon_state.h"
#include "games/balloon/frame/contest_clock.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "programs/entries.h"
#include "sound/recorder.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/game_runs.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace balloon_fixture;

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 18 * 12;

// --- what a frame shows ----------------------------------------------------------------------

// What a frame showed of the well's cells (x 68-187, y 12-191) and the side panel's boxes
// (within x 214-270, y 30-165): on VGA those pixels, on CGA the whole of its memory.
constexpr int kWellX = 68, kWellY = 12, kWellW = 120, kWellH = 180;
constexpr int kPanelX = 214, kPanelY = 30, kPanelW = 57, kPanelH = 136;

// Copies bytes eight at a time (the frames are many; a byte-wise copy would dominate the test).
void CopyWords(const uint8_t* from, uint8_t* to, size_t bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, from + i, 8);
        std::memcpy(to + i, &w, 8);
    }
    for (; i < bytes; ++i) to[i] = from[i];
}

struct ScreenCopy {
    bool cga = false;
    std::array<uint8_t, 16384> cgaMemory{};
    std::array<uint8_t, kWellW * kWellH> well{};
    std::array<uint8_t, kPanelW * kPanelH> panel{};

    void Capture(const Machine& m) {
        cga = m.mode == VideoMode::Cga4;
        if (cga) {
            CopyWords(m.cga.data(), cgaMemory.data(), cgaMemory.size());
            return;
        }
        for (int y = 0; y < kWellH; ++y) CopyWords(&m.vga[static_cast<size_t>((kWellY + y) * 320 + kWellX)], &well[static_cast<size_t>(y * kWellW)], kWellW);
        for (int y = 0; y < kPanelH; ++y)
            CopyWords(&m.vga[static_cast<size_t>((kPanelY + y) * 320 + kPanelX)], &panel[static_cast<size_t>(y * kPanelW)], kPanelW);
    }
    uint8_t Pixel(int x, int y) const {
        if (cga) {
            const uint8_t byte = cgaMemory[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
            return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
        }
        if (x >= kPanelX) return panel[static_cast<size_t>((y - kPanelY) * kPanelW + x - kPanelX)];
        return well[static_cast<size_t>((y - kWellY) * kWellW + x - kWellX)];
    }
    uint64_t Hash(int x1, int y1, int x2, int y2, uint64_t h = 1469598103934665603ull) const {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) h = (h ^ Pixel(x, y)) * 1099511628211ull;
        }
        return h;
    }
};

struct Snapshot {
    std::array<uint8_t, kCells> board{};
    uint8_t shape = 0, colour = 0, rotation = 0, level = 0, minutes = 0, seconds = 0;
    int16_t column = 0, row = 0, balloonColumn = 0, balloonRow = 0, balloonDx = 0, balloonDy = 0;
    int32_t score = 0;
    bool levelWon = false;
    std::array<uint64_t, kCells> cellPixels{};  // each cell's 10x10 pixels
    uint64_t panel = 0;                         // score, level number and clock boxes
    uint64_t at = 0;                            // machine time of the frame
};

// The game's state now (without the screen).
void TakeState(const Machine& m, Snapshot& s) {
    const balloon::BalloonGlobals& g = balloon::Game();
    const gameframe::ContestClock& clock = gameframe::Clock();
    for (int r = 1; r <= 18; ++r) {
        for (int c = 1; c <= 12; ++c) s.board[static_cast<size_t>((r - 1) * 12 + c - 1)] = g.board[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
    s.shape = g.shape;
    s.colour = g.colour;
    s.rotation = g.rotation;
    s.column = g.column;
    s.row = g.row;
    s.score = g.GameScore;
    s.level = g.GameLevel;
    s.levelWon = g.levelWon;
    s.balloonColumn = g.balloonColumn;
    s.balloonRow = g.balloonRow;
    s.balloonDx = g.balloonDx;
    s.balloonDy = g.balloonDy;
    s.minutes = clock.minutes;
    s.seconds = clock.seconds;
    s.at = m.now;
}

bool SameState(const Snapshot& a, const Snapshot& b) {
    return a.board == b.board && a.shape == b.shape && a.colour == b.colour && a.rotation == b.rotation &&
           a.column == b.column && a.row == b.row && a.score == b.score && a.level == b.level &&
           a.minutes == b.minutes && a.seconds == b.seconds && a.levelWon == b.levelWon &&
           a.balloonColumn == b.balloonColumn && a.balloonRow == b.balloonRow && a.balloonDx == b.balloonDx &&
           a.balloonDy == b.balloonDy;
}

void HashScreen(Snapshot& s, const ScreenCopy& screen) {
    for (int r = 1; r <= 18; ++r) {
        for (int c = 1; c <= 12; ++c) {
            const int x = 58 + 10 * c, y = 2 + 10 * r;
            s.cellPixels[static_cast<size_t>((r - 1) * 12 + c - 1)] = screen.Hash(x, y, x + 9, y + 9);
        }
    }
    s.panel = screen.Hash(220, 150, 270, 165, screen.Hash(224, 30, 258, 38, screen.Hash(214, 57, 268, 65)));
}

// Looks at every frame while the game's timer handler is installed (from the first play screen
// to the end of the game, before the game-over picture). Of the frames at one position only
// the last is kept: its screen is hashed when the position moves on. The screen is copied
// again only when the game's state has changed since the frame before: what a game draws
// follows a change of its state (the rows' flashing, which does not, always ends in one).
class Observer : public test::FrameHost {
public:
    Observer(const Machine& m, std::function<int()> position) : biosTimer_(m.vectors[0x1C]), position_(std::move(position)) {}

    void OnFrame(Machine& m) override {
        if (m.programStack.empty()) return;
        if (m.vectors[0x1C] == biosTimer_) {
            // After the game: the game-over picture, kept as the final board.
            if (sessionSeen_) {
                TakeState(m, final_);
                finalScreen_.Capture(m);
                haveFinal_ = true;
            }
            return;
        }
        sessionSeen_ = true;
        const int pos = position_();
        if (!firstSeen.count(pos)) firstSeen[pos] = m.now;
        TakeState(m, now_);
        if (havePending_ && pos == pendingPos_ && SameState(now_, pending_)) return;
        if (havePending_ && pos != pendingPos_) Settle();
        pending_ = now_;
        screen_.Capture(m);
        pendingPos_ = pos;
        havePending_ = true;
    }

    // After the run: the last frame of the program once its game had begun.
    void Finish() {
        if (havePending_) Settle();
        if (haveFinal_) {
            HashScreen(final_, finalScreen_);
            last = final_;
        }
    }

    std::map<int, Snapshot> byPosition;  // the last frame at each position
    std::map<int, uint64_t> firstSeen;
    Snapshot last;                       // the last frame after the game had begun
    bool seenAny = false;

private:
    void Settle() {
        HashScreen(pending_, screen_);
        byPosition[pendingPos_] = pending_;
        last = pending_;
        seenAny = true;
        havePending_ = false;
    }

    Vector biosTimer_;
    std::function<int()> position_;
    Snapshot pending_, now_;
    ScreenCopy screen_;
    int pendingPos_ = -1;
    bool havePending_ = false;
    bool sessionSeen_ = false;
    Snapshot final_;
    ScreenCopy finalScreen_;
    bool haveFinal_ = false;
};

struct GameRun {
    int exitCode = -1;
    std::map<int, Snapshot> byPosition;
    std::map<int, uint64_t> firstSeen;
    Snapshot last;
    bool seenAny = false;
};

// Runs a program of the balloon game on a machine of its own, drive C: the folder.
GameRun RunGame(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
            std::function<int()> position, uint64_t maxTicks = 40000) {
    std::optional<Observer> observer;
    const test::EntryRun r = test::RunEntryOnDrive(entry, dir, tail, keys, maxTicks, [&](const Machine& m) {
        observer.emplace(m, std::move(position));
        return &*observer;
    });
    GameRun run;
    run.exitCode = r.exitCode;
    observer->Finish();
    run.byPosition = std::move(observer->byPosition);
    run.firstSeen = std::move(observer->firstSeen);
    run.last = observer->last;
    run.seenAny = observer->seenAny;
    return run;
}

int Recorded() { return RecorderCount(); }
int Replayed() { return balloon::BalloonReplayLogPosition(); }

GameRun Replay(ProgramEntry entry, const std::string& dir, const std::string& keys = "", uint64_t maxTicks = 40000) {
    return RunGame(entry, dir, "3 C:", keys, Replayed, maxTicks);
}

// --- comparing two runs ------------------------------------------------------------------------

bool NearBalloon(const Snapshot& s, int row, int column) {
    return s.balloonColumn != 0 && row >= s.balloonRow - 1 && row <= s.balloonRow + 2 && column >= s.balloonColumn - 1 &&
           column <= s.balloonColumn + 2;
}

// The same game state, and (screens) the same well and panel on the screen wherever neither
// run's balloon may have drawn. Returns false when anything differs.
bool SameShown(const Snapshot& a, const Snapshot& b, bool screens, const std::string& where) {
    bool same = true;
    auto expect = [&](bool equal, const std::string& what) {
        if (equal) return;
        ADD_FAILURE() << where << ": " << what << " differs";
        same = false;
    };
    expect(a.board == b.board, "the well");
    expect(a.shape == b.shape && a.colour == b.colour, "the falling piece");
    expect(a.rotation == b.rotation && a.column == b.column && a.row == b.row, "the piece's place");
    expect(a.score == b.score, "the score (" + std::to_string(a.score) + ", " + std::to_string(b.score) + ")");
    expect(a.level == b.level, "the level");
    expect(a.minutes == b.minutes && a.seconds == b.seconds, "the clock");
    if (!screens) return same;
    expect(a.panel == b.panel, "score, level or clock on the screen");
    for (int r = 1; r <= 18; ++r) {
        for (int c = 1; c <= 12; ++c) {
            if (NearBalloon(a, r, c) || NearBalloon(b, r, c)) continue;
            const size_t i = static_cast<size_t>((r - 1) * 12 + c - 1);
            expect(a.cellPixels[i] == b.cellPixels[i], "the screen's cell at row " + std::to_string(r) + " column " + std::to_string(c));
        }
    }
    return same;
}

// The positions right after a level's first piece: the replay takes the level's first event as
// soon as it has drawn that piece, so no frame of it shows the piece before the event.
std::set<int> LevelStarts(const Bytes& log) {
    std::set<int> starts{2};
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] >= 1 && log[i] <= 7) ++i;
        else if (log[i] == 255) starts.insert(static_cast<int>(i) + 3);
    }
    return starts;
}

// Every position both runs showed, and the final board; returns how many positions matched.
int ExpectSameGame(const GameRun& play, const GameRun& replay, const Bytes& log, bool screens) {
    const std::set<int> levelStarts = LevelStarts(log);
    int compared = 0;
    for (const auto& [pos, p] : play.byPosition) {
        auto it = replay.byPosition.find(pos);
        if (it == replay.byPosition.end() || levelStarts.count(pos)) continue;
        if (!SameShown(p, it->second, screens, "after log byte " + std::to_string(pos))) return compared;
        ++compared;
    }
    EXPECT_TRUE(play.seenAny && replay.seenAny);
    SameShown(play.last, replay.last, screens, "final board");
    return compared;
}

// --- the recorded contest ----------------------------------------------------------------------

// The contest level: a balloon at the left with open sky above it, and four rows open in the
// middle that a piece moved to the right clears; tough blocks among them.
Bytes ContestLevel() {
    std::vector<std::string> rows(18, "............");
    rows[12] = "BB..........";
    rows[13] = "BB..........";
    rows[14] = "1234....5tT1";
    rows[15] = "2345....1234";
    rows[16] = "3t12....3451";
    rows[17] = "45T3....2345";
    return LevelRecord(rows);
}

// Keys for the whole five minutes: moves, turns and drops in a fixed round, 6 ticks apart,
// some of them typed as the letters that stand for the arrows.
std::string ContestKeys() {
    static const char* kRound[] = {"Right", "Right", "Down", "Up", "Left", "Down", "M", "Space",
                                   "Down", "Left", "Left", "Enter", "Down", "K", "Right", "Down"};
    std::string keys;
    int i = 0;
    for (int t = 60; t < 6200; t += 6) keys += std::to_string(t) + " " + kRound[i++ % 16] + "\n";
    return keys;
}

struct Contest {
    std::string dir;
    Bytes log;
    int32_t storedScore = 0;
    GameRun play;
};

Contest PlayContest(const std::string& tag, ProgramEntry entry, const std::string& keys = ContestKeys(),
                    const Bytes& levels = Repeat(ContestLevel(), 120)) {
    Contest c;
    c.dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(c.dir + "/LEVEL.KID", levels);
    test::WriteHostFile(c.dir + "/T3.REC", test::Sheet({0, 0, 0, 0, 0}));
    fs::remove(c.dir + "/T13.REC");
    c.play = RunGame(entry, c.dir, "RACE 3 C:", keys, Recorded);
    c.log = test::ReadHostBytes(c.dir + "/T13.REC");
    c.storedScore = test::SheetRecord(test::ReadHostBytes(c.dir + "/T3.REC"), 1);
    return c;
}

const Contest& VgaContest() {
    static const Contest c = PlayContest("replay-vga", programs::Blokan1VMain);
    return c;
}

// Its replay, with keys other than Esc pressed meanwhile, which change nothing.
const GameRun& VgaReplay() {
    static const GameRun run = Replay(programs::Rerun1VMain, VgaContest().dir, "40 Left\n300 Down\n900 a\n1500 Enter\n2100 Up\n");
    return run;
}

struct LogCounts {
    int pieces = 0, wins = 0, seconds = 0, gravity = 0;
};

// A log's events: a shape byte (1-7) is always followed by its colour.
LogCounts Count(const Bytes& log) {
    LogCounts n;
    for (size_t i = 0; i < log.size(); ++i) {
        const uint8_t b = log[i];
        if (b >= 1 && b <= 7) {
            ++n.pieces;
            ++i;
        } else {
            n.wins += b == 255;
            n.seconds += b == 254;
            n.gravity += b == 0;
        }
    }
    return n;
}

// Where the replay's log for slot 3 goes.
std::string ReplayFolder(const std::string& tag, const Bytes& log) {
    const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(dir + "/LEVEL.KID", Repeat(ContestLevel(), 120));
    test::WriteHostFile(dir + "/T13.REC", log);
    return dir;
}

}  // namespace

TEST(BalloonReplay, ContestReplaysToTheSameGameAtEveryLoggedEvent) {
    const Contest& c = VgaContest();
    ASSERT_EQ(c.play.exitCode, 0);
    const LogCounts n = Count(c.log);
    // The scenario covers what the replay must get right: level wins, row clears (points beyond
    // 25 a lock and 1000 a level), and a game ended by the clock.
    EXPECT_EQ(n.seconds, 300);
    EXPECT_GE(n.wins, 3);
    const int locks = n.pieces - 1 - n.wins;
    EXPECT_GT(c.storedScore, 1000 * n.wins + 25 * locks) << "rows were cleared";

    const GameRun& replay = VgaReplay();
    EXPECT_EQ(replay.exitCode, 0) << "the replay ends by itself";
    ASSERT_FALSE(replay.byPosition.empty());
    EXPECT_EQ(replay.byPosition.rbegin()->first, static_cast<int>(c.log.size())) << "the whole log was taken";
    const int compared = ExpectSameGame(c.play, replay, c.log, true);
    EXPECT_GT(compared, static_cast<int>(c.log.size()) / 4);
    EXPECT_EQ(replay.last.score, c.storedScore);
    EXPECT_EQ(replay.last.minutes, 0);
    EXPECT_EQ(replay.last.seconds, 0);
}

// A damaged LEVEL.KID whose levels are won during their start voice: the contest runs to 0:00
// with a clock second in every level, and its log replays to the same end.
TEST(BalloonReplay, AContestOnLevelsWonAtOnceReplaysToTheSameEnd) {
    std::vector<std::string> rows(18, "............");
    rows[1] = "BB..........";
    rows[2] = "BB..........";
    const Contest c = PlayContest("replay-damaged", programs::Blokan1VMain, "", Repeat(LevelRecord(rows), 120));
    ASSERT_EQ(c.play.exitCode, 0);
    const LogCounts n = Count(c.log);
    EXPECT_EQ(n.seconds, 300);
    EXPECT_GE(n.wins, 10);
    const GameRun replay = Replay(programs::Rerun1VMain, c.dir);
    EXPECT_EQ(replay.exitCode, 0);
    EXPECT_EQ(replay.byPosition.rbegin()->first, static_cast<int>(c.log.size())) << "the whole log was taken";
    EXPECT_EQ(replay.last.score, c.storedScore);
    EXPECT_EQ(replay.last.minutes, 0);
    EXPECT_EQ(replay.last.seconds, 0);
    fs::remove_all(c.dir);
}

TEST(BalloonReplay, CgaContestReplaysAlikeOnBothReplayPrograms) {
    const Contest c = PlayContest("replay-cga", programs::Blokan1CMain);
    ASSERT_EQ(c.play.exitCode, 0);
    EXPECT_GE(Count(c.log).wins, 3);
    const GameRun onCga = Replay(programs::Rerun1CMain, c.dir);
    EXPECT_EQ(onCga.exitCode, 0);
    EXPECT_GT(ExpectSameGame(c.play, onCga, c.log, true), static_cast<int>(c.log.size()) / 4);
    EXPECT_EQ(onCga.last.score, c.storedScore);
    // The rules are one: the CGA game's log plays the same game on the VGA replay.
    const GameRun onVga = Replay(programs::Rerun1VMain, c.dir);
    EXPECT_EQ(onVga.exitCode, 0);
    EXPECT_GT(ExpectSameGame(c.play, onVga, c.log, false), static_cast<int>(c.log.size()) / 4);
}

TEST(BalloonReplay, LogsCutShortReplayAlikeUpToTheirEndAndEndThere) {
    const Contest& c = VgaContest();
    const Bytes& log = c.log;
    ASSERT_GT(log.size(), 200u);
    const GameRun& whole = VgaReplay();
    // A cut right inside a lock delay: after the gravity byte that found the piece landed, the
    // one before the 0 that precedes a new piece.
    size_t inLanding = 0;
    for (size_t i = log.size() / 2; i + 1 < log.size() && inLanding == 0; ++i) {
        if (log[i] == 0 && log[i + 1] >= 1 && log[i + 1] <= 7) {
            for (size_t k = i; k-- > 0;) {
                if (log[k] == 0) {
                    inLanding = k + 1;
                    break;
                }
            }
        }
    }
    ASSERT_GT(inLanding, 0u);
    size_t midPair = 0;  // between a piece's shape and its colour
    for (size_t i = log.size() / 3; i < log.size() && midPair == 0; ++i) {
        if (log[i] >= 1 && log[i] <= 7) midPair = i + 1;
    }
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, inLanding, midPair, log.size() / 4, log.size() - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const GameRun run = Replay(programs::Rerun1VMain, ReplayFolder("replay-cut", Bytes(log.begin(), log.begin() + static_cast<long>(cut))), "", 20000);
        EXPECT_EQ(run.exitCode, 0) << "a clean end, no hang";
        if (cut < 2) {
            EXPECT_FALSE(run.seenAny) << "no piece, no game";
            continue;
        }
        // Everything before the cut is the same game; nothing past it is invented.
        for (const auto& [pos, s] : run.byPosition) {
            EXPECT_LE(pos, static_cast<int>(cut));
            auto it = whole.byPosition.find(pos);
            if (pos < static_cast<int>(cut) && it != whole.byPosition.end() && !SameShown(it->second, s, true, "byte " + std::to_string(pos)))
                break;
        }
    }
}

TEST(BalloonReplay, SpoiltLogsEndCleanlyWithoutReadingOutsideATable) {
    const Bytes& log = VgaContest().log;
    ASSERT_GT(log.size(), 100u);
    size_t pair = 0;  // a later piece's shape byte
    for (size_t i = 40; i < log.size() && pair == 0; ++i) {
        if (log[i] >= 1 && log[i] <= 7) pair = i;
    }
    ASSERT_GT(pair, 0u);
    struct Spoil {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;  // written over the log from `at`
        bool pieceEndsIt;            // the replay must end at the spoilt piece
    };
    const Spoil spoils[] = {
        {"shape 0", pair, {0}, true},        {"shape 8", pair, {8}, true},     {"shape 200", pair, {200}, true},
        {"colour 0", pair + 1, {0}, true},   {"colour 9", pair + 1, {9}, true}, {"colour 255", pair + 1, {255}, true},
        {"first shape 9", 0, {9}, false},    {"unknown codes", 20, {100, 8, 253, 14, 1, 9, 200}, false},
        {"a run of seconds", 10, std::vector<uint8_t>(400, 254), false},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        Bytes spoilt = log;
        for (size_t k = 0; k < s.bytes.size() && s.at + k < spoilt.size(); ++k) spoilt[s.at + k] = s.bytes[k];
        const GameRun run = Replay(programs::Rerun1VMain, ReplayFolder("replay-spoilt", spoilt), "", 20000);
        EXPECT_EQ(run.exitCode, 0);
        for (const auto& [pos, snap] : run.byPosition) {
            EXPECT_TRUE(snap.shape >= 1 && snap.shape <= 7) << pos;
            EXPECT_TRUE(snap.colour >= 1 && snap.colour <= 8) << pos;
            EXPECT_LE(snap.minutes, 5) << "the clock never wraps below 0:00";
            if (s.pieceEndsIt) {
                EXPECT_LE(pos, static_cast<int>(pair) + 2) << "nothing past the spoilt piece";
            }
        }
    }
}

TEST(BalloonReplay, TheBalloonWaitsAtTheTopForTheLoggedLevelWonMark) {
    // A square that only turns in place: the balloon rises through its open sky long before the
    // logged mark, waits at the top, and the level changes exactly at the mark.
    Bytes log{2, 1};
    log.insert(log.end(), 180, 13);
    log.push_back(254);  // a contest logs a clock second in every level it wins
    log.insert(log.end(), 20, 13);
    const int mark = static_cast<int>(log.size());
    log.push_back(255);
    log.push_back(3);
    log.push_back(4);
    log.insert(log.end(), 40, 13);
    const GameRun run = Replay(programs::Rerun1VMain, ReplayFolder("replay-top", log));
    EXPECT_EQ(run.exitCode, 0);
    bool reachedTop = false;
    for (const auto& [pos, s] : run.byPosition) {
        if (pos <= mark) {
            EXPECT_EQ(s.level, 100) << pos;
            EXPECT_FALSE(s.levelWon) << "only the log wins a level: " << pos;
            reachedTop = reachedTop || s.balloonRow == 1;
        } else if (pos >= mark + 3) {
            EXPECT_EQ(s.level, 101) << pos;
            EXPECT_EQ(s.shape, 3);
        }
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_EQ(run.last.score, 1000);
    // One logged key a pass, 50 ms apart.
    ASSERT_TRUE(run.firstSeen.count(20) && run.firstSeen.count(120));
    EXPECT_GE(run.firstSeen.at(120) - run.firstSeen.at(20), 100 * 50'000'000ull);
}

// Logs no contest could have written (a level won with no clock second logged in it) end there:
// a log of piece pairs and level-won marks alone would otherwise replay level change after
// level change for hours. With a second in every level, the 300th second ends it at 0:00.
TEST(BalloonReplay, ASpoiltLogOfLevelWinsEndsWithinMinutes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> level;  // repeated to 10,000 bytes after the first piece pair
        int wins;                    // levels the replay changes
        uint64_t longestMinutes;     // of machine time
    };
    const Case cases[] = {
        {"piece pairs and level-won marks", {255, 3, 4}, 0, 1},
        {"a second in every level", {254, 255, 3, 4}, 299, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes log{2, 1};
        while (log.size() + c.level.size() <= 10000) log.insert(log.end(), c.level.begin(), c.level.end());
        const std::string dir = ReplayFolder("replay-spoilt-wins", log);
        const GameRun run = Replay(programs::Rerun1VMain, dir, "", 40000);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_LT(run.last.at, c.longestMinutes * 60 * 1'000'000'000ull) << run.last.at / 1'000'000'000ull << " s";
        // (the level won in the pass whose second reached 0:00 still counts)
        EXPECT_GE(run.last.score, 1000 * c.wins);
        EXPECT_LE(run.last.score, 1000 * (c.wins + 1));
        fs::remove_all(dir);
    }
}

TEST(BalloonReplay, SecondsLoggedInALockDelayStopTheClockAt0000) {
    // A square falls 16 rows and lands; its lock delay holds 302 seconds, each with a turn.
    Bytes log{2, 1};
    log.insert(log.end(), 17, 0);
    for (int i = 0; i < 302; ++i) {
        log.push_back(254);
        log.push_back(13);
    }
    log.push_back(0);
    log.push_back(2);
    log.push_back(1);
    const GameRun run = Replay(programs::Rerun1VMain, ReplayFolder("replay-clock", log));
    EXPECT_EQ(run.exitCode, 0);
    for (const auto& [pos, s] : run.byPosition) EXPECT_LE(s.minutes, 5) << pos;
    EXPECT_EQ(run.last.minutes, 0);
    EXPECT_EQ(run.last.seconds, 0);
    EXPECT_EQ(run.last.score, 25) << "the square locked at the 0 after the delay";
    EXPECT_EQ(run.last.board[static_cast<size_t>(17 * 12 + 5)], 1) << "at the floor, column 6";
}

TEST(BalloonReplay, ExitCodes) {
    const Contest& c = VgaContest();
    const std::string temp = test::MakeTempDir("replay-exit");
    // Esc typed during a level change is flushed at the level's start: it is typed again and
    // again until a level's passes read it.
    std::string esc = "200 Left\n";
    for (int t = 260; t < 460; t += 5) esc += std::to_string(t) + " Esc\n";
    test::WriteHostText(temp + "/esc.txt", esc);
    const std::string dir = ReplayFolder("replay-exit-dir", c.log);
    // the real Esc ends the replay with 1
    EXPECT_EQ(test::RunExecutable("Rerun_1V", "--dir " + dir + " --keys " + temp + "/esc.txt --max-ticks 20000 3 C:"), 1);
    EXPECT_EQ(test::RunExecutable("Rerun_1C", "--dir " + dir + " --keys " + temp + "/esc.txt --max-ticks 20000 3 C:"), 1);
    // a whole log ends by itself with 0; a missing log has nothing to replay
    EXPECT_EQ(test::RunExecutable("Rerun_1V", "--dir " + dir + " --max-ticks 20000 3 C:"), 0);
    EXPECT_EQ(test::RunExecutable("Rerun_1V", "--dir " + dir + " --max-ticks 20000 4 C:"), 0);
    // without exactly a slot and a drive prefix: 1 at once
    for (const char* args : {"", "3", "3 C: X", "9 C:", "3 C:\\X"}) {
        EXPECT_EQ(test::RunExecutable("Rerun_1V", "--dir " + dir + " --max-ticks 200 " + std::string(args)), 1) << args;
        EXPECT_EQ(test::RunExecutable("Rerun_1C", "--dir " + dir + " --max-ticks 200 " + std::string(args)), 1) << args;
    }
}

TEST(BalloonReplay, ALoggedEscEndsTheReplayWith0) {
    const Contest c = PlayContest("replay-logged-esc", programs::Blokan1VMain, "50 Down\n70 Left\n90 Esc\n");
    EXPECT_EQ(c.play.exitCode, 1);
    ASSERT_EQ(std::count(c.log.begin(), c.log.end(), 27), 1);
    const GameRun replay = Replay(programs::Rerun1VMain, c.dir);
    EXPECT_EQ(replay.exitCode, 0);
    ExpectSameGame(c.play, replay, c.log, true);
}
