// A player of the shooting game for its tests and benchmark: a host that looks at the field at
// every frame and plays with keys, one at a time, as a person at the keyboard would. It works on
// the lowest standing segment whose short columns its shots can reach and fills them up to the
// segment's longest, so that the segment vanishes; it keeps a field from filling for five
// minutes at the contest's level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_game.h"
#include "host/keyscript.h"
#include "platform/machine.h"
#include "tests/support/test_support.h"

namespace shooting_bot {

// The row of the lowest block of a column (0: none); shots and trails are not blocks.
inline int LowestBlock(const shooting::ShootingField& f, int c) {
    for (int r = shooting::kLastFieldRow; r >= 1; --r) {
        const uint8_t cell = f.At(c, r);
        if (cell >= 1 && cell <= 15) return r;
    }
    return 0;
}

inline int ShotsUnder(const shooting::ShootingField& f, int c, int row) {
    int n = 0;
    for (int r = row + 1; r <= shooting::kCannonRow; ++r) n += f.At(c, r) == shooting::kShot;
    return n;
}

// The column a shot helps most now, or 0.
inline int TargetColumn(const shooting::ShootingField& f) {
    for (int r = shooting::kLastFieldRow; r >= 1; --r) {
        const uint8_t id = f.At(0, r);
        if (id == 0) continue;
        int x = 1;
        for (int s = 1; s <= shooting::kSegments; ++s) {
            const int w = shooting::SegmentWidth(id, s);
            if (w == 0) continue;
            const uint8_t k = f.At(x, r);
            if (f.Segment(s, r) == 1 && k >= 1 && k <= 15 && x + w <= shooting::kColumns) {
                int longest = 0;
                std::vector<int> length(static_cast<size_t>(w)), reach(static_cast<size_t>(w));
                for (int i = 0; i < w; ++i) {
                    const int c = x + i;
                    int n = 0;
                    while (r + n <= shooting::kLastFieldRow && f.At(c, r + n) == k) ++n;
                    const bool open = LowestBlock(f, c) == r + n - 1;
                    reach[static_cast<size_t>(i)] = open;
                    length[static_cast<size_t>(i)] = n + (open ? ShotsUnder(f, c, r + n - 1) : 0);
                    longest = std::max(longest, length[static_cast<size_t>(i)]);
                }
                for (int i = 0; i < w; ++i)
                    if (reach[static_cast<size_t>(i)] && length[static_cast<size_t>(i)] < longest) return x + i;
            }
            x += w;
        }
    }
    return 0;
}

class Player : public vpc::test::FrameHost {
public:
    // Plays from the start until machine time stopAt, then leaves the keyboard alone; at
    // machine time escAt it presses Esc.
    explicit Player(uint64_t stopAt = UINT64_MAX, uint64_t escAt = UINT64_MAX) : stopAt_(stopAt), escAt_(escAt) {
        std::vector<uint8_t> breaks;
        vpc::KeyNameToScans("Left", left_, breaks);
        left_.insert(left_.end(), breaks.begin(), breaks.end());
        breaks.clear();
        vpc::KeyNameToScans("Right", right_, breaks);
        right_.insert(right_.end(), breaks.begin(), breaks.end());
        breaks.clear();
        vpc::KeyNameToScans("Space", fire_, breaks);
        fire_.insert(fire_.end(), breaks.begin(), breaks.end());
        breaks.clear();
        vpc::KeyNameToScans("Esc", esc_, breaks);
        esc_.insert(esc_.end(), breaks.begin(), breaks.end());
    }

    void OnFrame(vpc::Machine&) override {}
    void Pump(vpc::Machine& m) override {
        if (m.programStack.empty() || !shootingframe::Resources().timerHooked) return;
        if (!m.kbc.times.empty() || vpc::BdaWord(0x1A) != vpc::BdaWord(0x1C)) return;  // a key still waits
        if (m.now >= escAt_) {
            for (uint8_t code : esc_) vpc::QueueScanCode(code, m.now);
            escAt_ = UINT64_MAX;
            stopAt_ = 0;
            return;
        }
        if (m.now >= stopAt_) return;
        const shooting::ShootingGlobals& g = shooting::Game();
        const int target = TargetColumn(g.field);
        if (target == 0) return;
        const int cannon = g.play.cannonColumn;
        const std::vector<uint8_t>& key = target < cannon ? left_ : target > cannon ? right_ : fire_;
        if (&key == &fire_ && g.field.At(target, shooting::kLastFieldRow) != shooting::kEmpty) return;
        for (uint8_t code : key) vpc::QueueScanCode(code, m.now);
    }

private:
    uint64_t stopAt_, escAt_;
    std::vector<uint8_t> left_, right_, fire_, esc_;
};

}  // namespace shooting_bot
