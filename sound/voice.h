// The voice unit: digitised sound effects (whole Creative Voice Files in heap blocks) played
// in the background through the voice driver. The driver keeps the program's status word
// non-zero exactly while a sample is heard.
//
// Two forms: the balloon, numbers and diamond games carry a driver whose wait for the card
// calls interrupt 90h, so their unit hooks VoiceWaitHook there while the driver is in use;
// the blast and shooting games hook nothing.
//
// Without a card (VoiceInit false) the unit stays silent: nothing is played or stopped and the
// driver is never called again.
#pragma once

#include <cstdint>
#include <string>

namespace vpc {
struct Regs;
}

enum class VoiceWaitForm {
    kWaitThroughInt90,  // balloon, numbers, diamond
    kOwnWaitLoop,       // blast, shooting
};

// A voice file in memory; the driver is handed its data blocks from byte 26 on (the standard
// header's own offset field is not consulted). size is the whole block, as allocated.
struct VoiceSample {
    uint8_t* data = nullptr;
    uint32_t size = 0;
};
constexpr uint32_t kVoiceHeaderBytes = 26;
// Largest sample file that is loaded: a heap block of the original machine, less the 256
// bytes of zeros some loaders add.
constexpr uint32_t kMaxVoiceFileBytes = 65280;

// Initialises the driver and hands it the status word; false without a card (then, in the
// int-90h form, the vector is as it was). Sets VoicePresent.
bool VoiceInit(VoiceWaitForm form);

// Starts the sample in the background, replacing one that still plays. A sample of no more
// than its header plays nothing. Does nothing without the driver.
void VoicePlay(const VoiceSample& sample);

// Ends the output at once; the status word is 0 when it returns.
void VoiceStop();

// Ends the driver and, in the int-90h form, puts interrupt 90h back. VoicePresent stays as it
// was, so the shut-down still frees the samples it loaded.
void VoiceDone();

// The status word: non-zero while a sample is heard. Reading it is a poll of the machine, so
// a loop that waits for it to fall to 0 sees machine time move on.
uint16_t VoiceStatusWord();

// The card answered VoiceInit.
bool VoicePresent();

// Interrupt 90h: reads the port in DX at most 16 times, up to the first value with bit 7
// clear; AL is the last value read.
void VoiceWaitHook(vpc::Regs& r);

// --- samples -----------------------------------------------------------------------------------

// Reads the whole file into a block of its size plus extraZeros zero bytes. A missing file,
// or one larger than kMaxVoiceFileBytes, gives no sample (data null).
VoiceSample LoadVoiceSample(const std::string& name, uint32_t extraZeros = 0);

// Reads up to fileBytes bytes from the start of the file into a zero-filled block of
// fileBytes + extraZeros bytes (the loaders that know their files' sizes). A missing file
// gives the block all zeros, which plays nothing.
VoiceSample LoadVoiceSampleBytes(const std::string& name, uint32_t fileBytes, uint32_t extraZeros);

// Frees the sample's block. When the driver may still be playing this sample, the output is
// stopped first, so the driver never reads a freed block.
void FreeVoiceSample(VoiceSample& sample);
