// The five games of the package, numbered as the records of the contest result sheet are; the
// number is also the digit that names each game's programs and files.
#pragma once

#include <array>
#include <cstdint>

enum class GameId : uint8_t {
    kBalloon = 1,
    kNumbers = 2,
    kDiamond = 3,
    kBlast = 4,
    kShooting = 5,
};

constexpr int kGameCount = 5;

// In the order of their numbers: the menu's order and the result sheet's.
constexpr std::array<GameId, kGameCount> kAllGames = {GameId::kBalloon, GameId::kNumbers, GameId::kDiamond,
                                                      GameId::kBlast, GameId::kShooting};

constexpr int GameNumber(GameId game) { return static_cast<int>(game); }

// One of the five games: a value converted from outside input may be none of them.
constexpr bool IsGameId(GameId game) { return GameNumber(game) >= 1 && GameNumber(game) <= kGameCount; }
