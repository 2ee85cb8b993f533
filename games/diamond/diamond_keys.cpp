// The play keys: a recognised key is logged in a contest before its move, also when the move
// is refused. Only the final byte of a key is compared, so the capital letters H, K, M and P
// act as the arrows they share a code with.
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/session.h"
#include "games/diamond/diamond_rules.h"

namespace diamond {

namespace {

constexpr int kDropVoice = 2;

// The side move looks at the bottom cell's neighbour only: the column beside it is a stack,
// so the cells above that neighbour are free too.
void MoveSideways(int16_t dc) {
    DiamondGlobals& g = Game();
    if (CellIsFree(g.column + dc, g.row)) {
        DiamondErasePiece();
        g.column = static_cast<int16_t>(g.column + dc);
    }
    DiamondDrawPiece();
}

void Drop() {
    DiamondGlobals& g = Game();
    DiamondErasePiece();
    while (CellIsFree(g.column, g.row + 1)) g.row = static_cast<int16_t>(g.row + 1);
    DiamondDrawPiece();
    g.fallCounter = 0;
    gameframe::PlayVoice(kDropVoice);
}

bool IsPlayKey(uint8_t code) {
    return code == 27 || code == 13 || code == 72 || code == 32 || code == 75 || code == 77 || code == 80;
}

}  // namespace

void DiamondKeyMove(uint8_t code) {
    switch (code) {
        case 13:
        case 72:
        case 32:
            RotatePieceColours();
            DiamondDrawPiece();
            break;
        case 75: MoveSideways(-1); break;
        case 77: MoveSideways(1); break;
        case 80: Drop(); break;
        default: break;
    }
}

void DiamondPlayKeys() {
    // The play loop's busiest call: the game's state is looked up only when a key came.
    if (gameframe::TakePendingSecond()) Game().gameOver = true;
    uint8_t code = 0;
    gameframe::ReadPlayKey(code);
    if (!IsPlayKey(code)) return;
    gameframe::LogEvent(code);
    if (code == 27) {
        gameframe::Frame().ExitCode = 1;
        Game().gameOver = true;
        return;
    }
    DiamondKeyMove(code);
}

}  // namespace diamond
