// The well, the forming of pieces with the special pieces' countdowns, and the set-up of a new
// game and of each next level with its rise in difficulty. The order of the random draws is
// part of the rules: a new game or level draws current and next cell by cell in turn, a new
// piece draws only the next one.
#include "games/diamond/diamond_rules.h"
#include "games/balloon/frame/session.h"
#include "platform/machine.h"
#include "platform/rtl.h"

namespace diamond {

DiamondGlobals& Game() { return vpc::ProgramState<DiamondGlobals>(); }

// Playable cells run from 1 to kWellSize; kBorderWidth shifts the indices so that the walls around
// them can be addressed too. There is no range check, and the reference lets callers write the
// well in place.
uint8_t& Cell(int column, int row) {
    return Game().well[static_cast<size_t>(column + kBorderWidth)][static_cast<size_t>(row + kBorderWidth)];
}

uint8_t Colours() { return Game().result.colours; }
uint8_t PieceLength() { return Game().result.pieceLength; }
uint8_t MatchLength() { return Game().result.matchLength; }
uint8_t Speed() { return Game().result.speed; }

// With the contest's settings this gives 7 + 3 + 3 + 8 = 21.
uint16_t SettingsSum() {
    const TopTenEntryT3& r = Game().result;
    return static_cast<uint16_t>(r.colours + r.pieceLength + r.matchLength + r.speed);
}

bool CellIsFree(int column, int row) { return Cell(column, row) == kEmpty; }

// FormNextPiece counts down before it tests, so a countdown of 5 makes the fifth piece formed from
// here the special one.
void ResetSpecialCountdowns(uint8_t kind) {
    DiamondGlobals& g = Game();
    if (kind == 1) g.countdownTo8 = static_cast<int16_t>(vpc::Random(5) + 5);
    else g.countdownTo9 = static_cast<int16_t>(vpc::Random(10) + 7);
}

namespace {

uint8_t RandomGem() { return static_cast<uint8_t>(vpc::Random(Colours()) + 1); }

uint8_t PlayedFirstColour() {
    const uint8_t c = RandomGem();
    gameframe::LogEvent(c);
    return c;
}

// The whole array becomes border first and the playable square is then emptied, which leaves walls
// and floor that CellIsFree refuses.
void ResetWell() {
    for (auto& column : Game().well) column.fill(kBorder);
    for (int c = 1; c <= kWellSize; ++c) {
        for (int r = 1; r <= kWellSize; ++r) Cell(c, r) = kEmpty;
    }
}

void PlaceAtStart() {
    DiamondGlobals& g = Game();
    g.column = kStartColumn;
    g.row = 1;
    g.fallCounter = 0;
    g.levelDone = false;
}

void StartCountdowns() {
    if (!Game().options.specialPiecesOn) return;
    ResetSpecialCountdowns(1);
    ResetSpecialCountdowns(2);
}

}  // namespace

// Slot 1 is the bottom cell and slot 0 stays unused. The current colour must be drawn before the
// next one in each turn, or the sequence of random draws changes.
void FormFirstPieces(uint8_t (*currentColour)()) {
    DiamondGlobals& g = Game();
    for (int i = 1; i <= PieceLength(); ++i) {
        g.current[static_cast<size_t>(i)] = currentColour();
        g.next[static_cast<size_t>(i)] = RandomGem();
    }
}

void FormNextPiece() {
    DiamondGlobals& g = Game();
    if (g.options.specialPiecesOn) {
        g.countdownTo8 = static_cast<int16_t>(g.countdownTo8 - 1);
        g.countdownTo9 = static_cast<int16_t>(g.countdownTo9 - 1);
        // If both countdowns stand at 1, both reach 0 here: type 8 is formed and type 9 goes back
        // to 1, so it comes with the following piece.
        if (g.countdownTo8 == 0) {
            // Type 8 comes first; this piece does not count towards type 9.
            g.countdownTo9 = static_cast<int16_t>(g.countdownTo9 + 1);
            ResetSpecialCountdowns(1);
            g.next.fill(kSpecialAll8);
            return;
        }
        if (g.countdownTo9 == 0) {
            g.countdownTo8 = static_cast<int16_t>(g.countdownTo8 + 1);
            ResetSpecialCountdowns(2);
            g.next.fill(kSpecialAll9);
            return;
        }
    }
    for (int i = 1; i <= PieceLength(); ++i) g.next[static_cast<size_t>(i)] = RandomGem();
}

// The next piece has to be copied before FormNextPiece overwrites it. Only the bottom cell's place
// is tested, since the other cells start above row 1.
bool DiamondSpawnPiece() {
    DiamondGlobals& g = Game();
    g.current = g.next;
    FormNextPiece();
    for (int i = 1; i <= PieceLength(); ++i) gameframe::LogEvent(g.current[static_cast<size_t>(i)]);
    g.fallCounter = 1;
    g.column = kStartColumn;
    g.row = 1;
    return CellIsFree(kStartColumn, 1);
}

// Works from the top down so that each colour is read before it is overwritten: bottom to top 1,
// 2, 3 becomes 3, 1, 2. The well is untouched until the caller draws the piece.
void RotatePieceColours() {
    DiamondGlobals& g = Game();
    const size_t n = PieceLength();
    const uint8_t top = g.current[n];
    for (size_t i = n; i > 1; --i) g.current[i] = g.current[i - 1];
    g.current[1] = top;
}

void UseContestOptions() {
    DiamondOptions& o = Game().options;
    o.specialPiecesOn = true;
    o.colours = 7;
    o.matchLength = 3;
    o.speed = 8;
    o.pieceLength = 3;
}

// The options are copied into the result, which RaiseDifficulty then changes while the options
// keep the starting values. The copy must come before the pieces are formed, because Colours and
// PieceLength read the result.
void StartNewGame(uint8_t (*currentColour)()) {
    DiamondGlobals& g = Game();
    g.levelQuota = 30;
    g.result.colours = g.options.colours;
    g.result.pieceLength = g.options.pieceLength;
    g.result.matchLength = g.options.matchLength;
    g.result.speed = g.options.speed;
    g.result.score = 0;
    // A higher speed gives a shorter period: speed 8 gives 10, speed 9 gives 9.
    g.basePeriod = static_cast<uint8_t>(18 - Speed());
    g.period = g.basePeriod;
    g.gemsToClear = static_cast<int16_t>(g.levelQuota);
    ResetWell();
    FormFirstPieces(currentColour);
    StartCountdowns();
    PlaceAtStart();
}

void DiamondNewGame() {
    if (gameframe::IsContest()) UseContestOptions();
    StartNewGame(PlayedFirstColour);
}

// From the contest's settings speed goes 8 to 9; colours are already 7, so the next level has
// match length 4 and speed 8. Once speed is 9, colours 7 and both lengths 4, nothing changes any
// more.
void RaiseDifficulty() {
    DiamondGlobals& g = Game();
    TopTenEntryT3& r = g.result;
    const DiamondOptions& o = g.options;
    if (r.speed < 9) {
        r.speed = static_cast<uint8_t>(r.speed + 1);
    } else if (r.colours < 7) {
        r.colours = static_cast<uint8_t>(r.colours + 1);
        r.speed = o.speed;
    } else if (r.matchLength < 4) {
        r.matchLength = static_cast<uint8_t>(r.matchLength + 1);
        r.colours = o.colours;
        r.speed = o.speed;
    } else if (r.pieceLength < 4) {
        r.pieceLength = static_cast<uint8_t>(r.pieceLength + 1);
        r.colours = o.colours;
        r.speed = o.speed;
        r.matchLength = o.matchLength;
    }
}

void EnterNextLevel(uint8_t (*currentColour)()) {
    DiamondGlobals& g = Game();
    // From 30 the quota grows by 10 a level and stays at 100 once there.
    if (g.levelQuota < 100) g.levelQuota = static_cast<uint16_t>(g.levelQuota + 10);
    g.gemsToClear = static_cast<int16_t>(g.levelQuota);
    ResetWell();
    // Must precede the multiplier, the pieces and the period, which all read the raised settings;
    // the second contest level gets multiplier 7 + 3 + 3 + 9 = 22.
    RaiseDifficulty();
    g.multiplier = SettingsSum();
    FormFirstPieces(currentColour);
    StartCountdowns();
    PlaceAtStart();
    g.basePeriod = static_cast<uint8_t>(18 - Speed());
    g.period = g.basePeriod;
}

void DiamondNextLevel() { EnterNextLevel(PlayedFirstColour); }

}  // namespace diamond
