// The blast game's CGA build: the frame's CGA form with the game's menu picture T4C.PIC and its
// own box fill (the panels, the quit question, the name entry and the top ten clear their boxes
// with it), and the keyboard program Blokan4C.
#pragma once

#include "games/shooting/frame/shooting_frame.h"

namespace blast {

const shootingframe::FrameForm& BlastCgaFrameForm();
[[noreturn]] void BlastCgaKeyboardProgram();

}  // namespace blast
