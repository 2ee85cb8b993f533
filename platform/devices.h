// The state of every device of the virtual PC, gathered so that Machine can hold them.
#pragma once

#include "platform/dos.h"
#include "platform/fm.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pit.h"
#include "platform/speaker.h"
#include "platform/voice_driver.h"
