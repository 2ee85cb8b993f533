/*
 * Merges an extended key's two reads, so Left (75) and 'K' return alike.
 */
#include "runtime/key_codes.h"

#include "platform/keyboard.h"

uint8_t ReadKeyCode() {
    const uint8_t c = vpc::ReadKeyByte();
    return c == kKeyExtended ? vpc::ReadKeyByte() : c;
}
