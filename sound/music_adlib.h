// Access to the OPL2 FM chip at ports 388h (register index and status) and 389h (data).
#pragma once

#include <cstdint>

// Writes one chip register: the index, 6 status reads (the chip's address delay), the value,
// 35 status reads (its data delay). Only the low bytes are used.
void AdlibWrite(uint16_t reg, uint16_t value);

// True when a chip answers: with both timers stopped the status shows no flag, and timer 1
// started at FFh has set its flag and the interrupt bit after 200 status reads.
bool AdlibDetect();
