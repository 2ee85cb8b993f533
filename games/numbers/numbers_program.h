// The entries of the numbers game's programs.
#pragma once

namespace numbers {

// BLOKAN2V.EXE: the numbers game on VGA, played from the keyboard.
void Blokan2VMain();

}  // namespace numbers
