// Emptying the keyboard, so that keys typed ahead of a screen do not act on it.
#pragma once

// Drops every key waiting in the BIOS ring by setting its tail word to its head word. A scan
// code that the run-time library already holds for its next read (the second half of an
// extended key) is not in the ring and stays.
void ClearKeyBuffer();

// Reads every waiting key away, the held scan code of an extended key included.
void ReadWaitingKeysAway();
