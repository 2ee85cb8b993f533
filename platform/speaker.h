// PC speaker: a square wave from PIT channel 2, gated by port 61h bits 0 and 1.
#pragma once

#include <cstdint>

namespace vpc {

struct Machine;

struct SpeakerState {
    uint8_t port61 = 0;
    uint32_t soundingHz = 0;  // what was last sent to the audio sink
};

void SpeakerPortOut(Machine& m, uint8_t value);  // port 61h
uint8_t SpeakerPortIn(Machine& m);
// Called when channel 2 or port 61h changes: tells the audio sink the tone now heard.
void SpeakerUpdate(Machine& m);

}  // namespace vpc
