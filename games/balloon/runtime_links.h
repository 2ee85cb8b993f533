// The game runtime's routines that the frame and the balloon game call: the keyboard flush,
// the menu highlight and quit question, and the top-ten table and entry.
#pragma once

#include "runtime/key_buffer.h"
#include "runtime/menu_highlight.h"
#include "runtime/quit_dialog.h"
#include "runtime/top_ten.h"
#include "runtime/top_ten_entry.h"
