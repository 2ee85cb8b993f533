/*
 * Empties the keyboard, either at the BIOS ring alone or by reading until nothing waits.
 */
#include "runtime/key_buffer.h"

#include "platform/keyboard.h"
#include "platform/machine.h"

void ClearKeyBuffer() { vpc::SetBdaWord(vpc::kBdaKbdTail, vpc::BdaWord(vpc::kBdaKbdHead)); }

void ReadWaitingKeysAway() {
    while (vpc::KeyPressed()) vpc::ReadKeyByte();
}
