// The entries of the balloon game's programs.
#pragma once

namespace balloon {

// BLOKAN1V.EXE: the balloon game on VGA, played from the keyboard.
void Blokan1VMain();
// RERUN_1V.EXE: the replay of a balloon contest game on VGA.
void Rerun1VMain();
// BLOKAN1C.EXE: the balloon game on CGA, played from the keyboard.
void Blokan1CMain();
// RERUN_1C.EXE: the replay of a balloon contest game on CGA.
void Rerun1CMain();

}  // namespace balloon
