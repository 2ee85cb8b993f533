// The entries of the balloon game's programs.
#pragma once

namespace balloon {

// BLOKAN1V.EXE: the balloon game on VGA, played from the keyboard.
void Blokan1VMain();

}  // namespace balloon
