// Run-time library services: delays, the random generator, the DOS time of day, heap blocks,
// number text, speaker tones and the console bell.
#pragma once

#include <cstdint>
#include <string>

namespace vpc {

struct DosTime {
    uint8_t hour, minute, second, hundredths;
};

void Delay(uint32_t ms);            // lets interrupts run meanwhile
DosTime GetTime();                  // int 21h AH=2Ch: from the BIOS tick count, steps of 5-6 hundredths

void Randomize();                   // seed from the time of day (the host's --seed at a run's first call)
uint16_t Random(uint16_t n);        // 0..n-1; 0 when n is 0
uint32_t& RandSeed();

// Heap blocks, zero-filled; FreeMem takes the size it was given.
void* GetMem(uint32_t size);
void FreeMem(void* p, uint32_t size);

// Integer to decimal text, right-aligned in a field of the given width (blanks on the left).
std::string IntToStr(int32_t value, int width = 0);
// Decimal text to integer: code 0 when the whole text was a number, else the 1-based position
// of the first bad character.
int32_t StrToInt(const std::string& text, int& code);

void Sound(uint16_t hz);            // speaker tone through PIT channel 2 and port 61h
void NoSound();
void WriteChar(char c);             // the program's text output; character 7 sounds the bell

}  // namespace vpc
