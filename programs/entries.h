// The entries of the package's programs, each defined in a programs/prog_*.cpp. Their DOS names
// are given to them in one place, the table of programs/registry.cpp.
#pragma once

namespace programs {

// The menu: title song, title show, the menu of the five games, the contest and replay series.
void BlokmenuMain();
// The title show that the menu runs at start-up.
void TitleMain();
// The balloon game on VGA, played from the keyboard, and its replay of a contest game.
void Blokan1VMain();
void Rerun1VMain();
// The balloon game on CGA, played from the keyboard, and its replay of a contest game.
void Blokan1CMain();
void Rerun1CMain();
// The numbers game on VGA, played from the keyboard, and its replay of a contest game.
void Blokan2VMain();
void Rerun2VMain();
// The numbers game on CGA, played from the keyboard, and its replay of a contest game.
void Blokan2CMain();
void Rerun2CMain();
// The diamond game on VGA, played from the keyboard, and its replay of a contest game.
void Blokan3VMain();
void Rerun3VMain();
// The diamond game on CGA, played from the keyboard, and its replay of a contest game.
void Blokan3CMain();
void Rerun3CMain();
// The blast game on VGA, played from the keyboard, and its replay of a contest game.
void Blokan4VMain();
void Rerun4VMain();
// The blast game on CGA, played from the keyboard, and its replay of a contest game.
void Blokan4CMain();
void Rerun4CMain();
// The shooting game on VGA, played from the keyboard, and its replay of a contest game.
void Blokan5VMain();
void Rerun5VMain();
// The shooting game on CGA, played from the keyboard, and its replay of a contest game.
void Blokan5CMain();
void Rerun5CMain();

}  // namespace programs
