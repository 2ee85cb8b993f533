/*
 * Draws the side panel's score, level and clock at the places given by the running game's form,
 * and counts the clock down. The Show functions reach the form through Frame().form, so that
 * pointer must be set before the first of them runs. The two clock functions change only the
 * FrameClock they are given and report through ClockTick, which leaves redrawing the time to the
 * caller.
 */
#include "games/shooting/frame/shooting_frame.h"

#include <algorithm>

#include "platform/bgi.h"
#include "platform/rtl.h"
#include "platform/programs.h"

namespace shootingframe {

namespace {

void WriteValue(const PanelPlace& place, const std::string& text) {
    Frame().form->screen->boxFill(place.x1, place.y1, place.x2, place.y2, 0);
    vpc::SetColor(15);
    vpc::OutTextXY(place.textX, place.textY, text);
}

}  // namespace

const FrameForm& ShootingFrameForm() {
    static const FrameForm kForm{GameId::kShooting, "T5.PIC",
                                 {255, 35, 295, 44, 255, 35}, {255, 85, 295, 94, 255, 85},
                                 10, true, true,
                                 {67, 68, 25, 26, 35, 36}, {20, 35, 155, 170, 230, 245}, 102};
    return kForm;
}

const FrameForm& BlastFrameForm() {
    static const FrameForm kForm{GameId::kBlast, "T4.PIC",
                                 {255, 30, 295, 39, 255, 30}, {255, 65, 295, 74, 255, 65},
                                 29, false, false,
                                 {73, 74, 27, 28, 41, 42}, {20, 35, 155, 172, 230, 247}, 152};
    return kForm;
}

FrameGlobals& Frame() { return vpc::ProgramState<FrameGlobals>(); }

std::string ZeroPad(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '0');
    return s;
}

void ShowScore() {
    FrameGlobals& f = Frame();
    f.GameScore = std::min(f.GameScore, kTopScore);
    WriteValue(f.form->score, vpc::IntToStr(f.GameScore, 5));
}

void ShowLevel() {
    FrameGlobals& f = Frame();
    const FrameForm& form = *f.form;
    // The lowered level is stored, not just shown: in free play a blast level of 31 becomes 29,
    // while in a contest it stays 31.
    const bool clamp = !f.replay && (f.ContestMode == 0 || form.levelClampedInContest);
    if (clamp) f.GameLevel = std::min(f.GameLevel, form.levelLimit);
    WriteValue(form.level, vpc::IntToStr(f.GameLevel, 5));
}

void ShowClock() {
    const FrameGlobals& f = Frame();
    if (f.ContestMode == 0 && !f.replay && !f.form->clockOutsideContest) return;
    f.form->screen->boxFill(250, 130, 300, 145, 0);
    vpc::SetColor(15);
    vpc::OutTextXY(255, 135, ZeroPad(vpc::IntToStr(f.clock.minutes, 2)) + ":" + ZeroPad(vpc::IntToStr(f.clock.seconds, 2)));
}

ClockTick CountClockTick(FrameClock& clock) {
    // With the default divider of 255 the first second takes 255 ticks, and each later one 18.
    clock.tickDivider = static_cast<uint8_t>(clock.tickDivider - 1);
    if (clock.tickDivider != 0) return ClockTick{};
    clock.tickDivider = kClockSecondTicks;
    return CountClockSecond(clock);
}

ClockTick CountClockSecond(FrameClock& clock) {
    ClockTick tick;
    tick.secondPassed = true;
    // 1:00 goes to 0:59 and 0:01 to 0:00 without timeUp; the next second reports it and leaves the
    // clock at 0:00.
    if (clock.seconds > 0) {
        --clock.seconds;
    } else if (clock.minutes > 0) {
        --clock.minutes;
        clock.seconds = 59;
    } else {
        tick.timeUp = true;
    }
    return tick;
}

}  // namespace shootingframe
