// The fireworks show behind the VGA top-ten congratulation box: seven rockets rise from the
// bottom of the screen, burst into the pre-drawn explosion frames of the file FireWork with an
// explosion sound, and start again. The name editor drives it: one FireworksStep per idle step.
//
// Order of use by the top-ten entry: LoadFireworks; LaunchRocket(1..7); SetFireworksBackground
// once the screen behind the show is drawn and copied; FireworksStep until the name is typed;
// then the game's free routine.
//
// FireWork holds 58 burst frames one after another: 16-bit count, 16-bit index (the frame's first
// slot in the 10202-point table), one unused byte, then count points of 5 bytes (16-bit dx,
// 16-bit dy, down positive, colour; colour 0 puts back the background pixel). All little-endian.
#pragma once

#include <array>
#include <cstdint>

#include "sound/voice.h"

constexpr int kBurstFrames = 58;           // frames 0..57
constexpr uint16_t kBurstPointSlots = 10202;
constexpr uint32_t kBurstFrameHeaderBytes = 5;
constexpr uint32_t kBurstPointBytes = 5;
constexpr int kRockets = 7;                // rockets 1..7
constexpr uint8_t kRocketColour = 15;
constexpr uint32_t kFireworksStepMs = 25;

// How a game runs the show: the explosion sample it plays and the conditions for loading and
// playing it (a card is always needed; the game's traits hold its form).
struct FireworksForm {
    const char* sampleFile = "";       // read whole
    uint32_t sampleExtraZeros = 0;     // zero bytes after the file's in the sample's block
    bool loadNeedsSoundEffects = false;  // loaded only with sound effects on
    bool playNeedsSoundEffects = false;  // heard only with sound effects on
};

struct BurstPoint {
    int16_t dx = 0;       // from the burst centre
    int16_t dy = 0;       // down is positive
    uint8_t colour = 0;   // 0: the background pixel
};

// Nine 16-bit signed fields, as the show's timing and positions are 16-bit screen arithmetic.
struct Rocket {
    int16_t burst = 0;   // current burst frame, 0 while rising
    int16_t delay = 0;   // steps left before the rise starts
    int16_t vx = 0;      // horizontal speed, -4..5
    int16_t power = 0;   // launch strength, 2..6
    int16_t x = 0;       // left column of the 2x2 rocket
    int16_t y = 0;       // top row of the 2x2 rocket
    int16_t dx = 0;      // horizontal step of the next tick (vx)
    int16_t vy = 0;      // vertical step of the next tick; > 0 once the burst has begun
    int16_t age = 0;     // steps since the rise began
};

struct FireworksShow {
    std::array<BurstPoint, kBurstPointSlots> points{};
    std::array<uint16_t, kBurstFrames> count{};  // points of frame k, cut to the table
    std::array<uint16_t, kBurstFrames> index{};  // first table slot of frame k
    std::array<Rocket, kRockets> rockets{};      // rocket n at rockets[n - 1]
    uint8_t* background = nullptr;               // 64000-byte copy of the screen behind the show
    FireworksForm form;
    bool soundEffectsOn = false;
    VoiceSample sample;                          // data null when none was loaded
};

// The running program's show.
FireworksShow& Fireworks();

// Reads FireWork into the point table and, when the form's condition holds, loads its explosion
// sample. A missing file leaves every frame empty; a short one keeps the whole points it held;
// a frame reaching past the table keeps only the points that fit (the rest are skipped).
void LoadFireworks(const FireworksForm& form, bool soundEffectsOn);

// The screen behind the show (64000 bytes), from which colour-0 burst points and the rising
// rockets' trail are restored: the shooting and blast games' ScreenBuffer, or in the balloon,
// numbers and diamond games a heap block of their top-ten entry that FreeFireworkBuffers
// releases. Without one, restored pixels become colour 0.
void SetFireworksBackground(uint8_t* screenCopy);

// Gives rocket n (1..7) a new random start: delay 1..300, speed -4..5, power 2..6, x 10..309,
// y 197.
void LaunchRocket(int n);

// Draws burst frame k (0..57) around (cx, cy); points off the screen are skipped.
void DrawBurstFrame(int16_t cx, int16_t cy, int k);

// Advances rockets 1 to 7 by one tick, then waits 25 ms.
void FireworksStep();

// The free routines of the three game families. Each frees the sample when one was loaded (only
// under the game's condition), stopping the explosion first if it still sounds, and lets go of
// the background.
void FreeFireworkSample();       // shooting game
void BlastFreeFireworkSample();  // blast game
void FreeFireworkBuffers();      // balloon, numbers, diamond: the sample, then the background block
