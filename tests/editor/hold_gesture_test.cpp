// The tap-and-hold recogniser as a table of event sequences.
#include "editor/hold_gesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One input and the whole answer expected for it, so a flag set by mistake fails the step too.
struct Step {
    HoldInput input;
    HoldAnswer answer;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// The flag says whether there is a selection under the press; such a press is held back instead of
// passed on.
HoldInput press(int x, int y, std::uint32_t now, bool selection = false) {
    return {HoldEvent::Press, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), now,
            selection};
}
// Moves and releases carry time 0, so no expected answer to them can rest on the clock.
HoldInput move(int x, int y) {
    return {HoldEvent::Move, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 0,
            false};
}
HoldInput release(int x, int y, bool selection = false) {
    return {HoldEvent::Release, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 0,
            selection};
}
// A tick carries the position 0, 0, which is more than 4 pixels from the presses in the table. It
// must be judged by its time alone, or it would cancel the hold.
HoldInput tick(std::uint32_t now) {
    return {HoldEvent::Tick, 0, 0, now, false};
}

// The flags are given by position, so a change in the order of HoldAnswer's fields must be
// followed here. The first is set in every answer but this one, the second by both kinds of press,
// the third only when the press is passed on, the fourth for a replay and the fifth for the popup.
constexpr HoldAnswer kNothing{};
constexpr HoldAnswer kPressed{true, true, true, false, false};
constexpr HoldAnswer kPressHeld{true, true, false, false, false};
constexpr HoldAnswer kStopped{true, false, false, false, false};
constexpr HoldAnswer kReplayed{true, false, false, true, false};
constexpr HoldAnswer kPopup{true, false, false, false, true};

// The limit is 1000 ms from the latest press and 4 pixels either way in x or y. In the wrap case
// the press comes 0x100 ticks before the counter returns to 0, so 0x2E7 is 999 ms later and 0x2E8
// is 1000. In the second press case 1600 is 1100 ms after the first press but 400 after the
// second, so nothing opens until 2200.
TEST(HoldGesture, Sequences) {
    const Case cases[] = {
        {"a press passes on without a selection", {{press(10, 20, 500), kPressed}}},
        {"a press on a selection is held back", {{press(10, 20, 500, true), kPressHeld}}},
        {"999 ms is no hold", {{press(10, 20, 500), kPressed}, {tick(1499), kNothing}}},
        {"1000 ms opens the popup once",
         {{press(10, 20, 500), kPressed}, {tick(1500), kPopup}, {tick(2600), kNothing}}},
        {"4 pixels keep the hold",
         {{press(10, 20, 500), kPressed},
          {move(14, 24), kNothing},
          {move(6, 16), kNothing},
          {tick(1500), kPopup}}},
        {"5 pixels in x cancel it",
         {{press(10, 20, 500), kPressed}, {move(15, 20), kStopped}, {tick(5000), kNothing}}},
        {"5 pixels in y back cancel it",
         {{press(10, 20, 500), kPressed}, {move(10, 15), kStopped}, {tick(5000), kNothing}}},
        {"a release ends the hold",
         {{press(10, 20, 500), kPressed}, {release(10, 20), kStopped}, {tick(1500), kNothing}}},
        {"a release on the selection at the press point replays the press",
         {{press(10, 20, 500, true), kPressHeld}, {release(10, 20, true), kReplayed}}},
        {"a press that was passed on is not replayed, though a selection came of it",
         {{press(10, 20, 500), kPressed}, {release(10, 20, true), kStopped}}},
        {"a release off the press point keeps the selection",
         {{press(10, 20, 500, true), kPressHeld}, {release(12, 20, true), kStopped}}},
        {"the counter's wrap",
         {{press(10, 20, 0xFFFFFF00u), kPressed},
          {tick(0x2E7u), kNothing},
          {tick(0x2E8u), kPopup}}},
        {"a press at tick 0 still counts", {{press(10, 20, 0), kPressed}, {tick(1000), kPopup}}},
        {"a second press restarts the hold",
         {{press(10, 20, 500), kPressed},
          {press(10, 20, 1200), kPressed},
          {tick(1600), kNothing},
          {tick(2200), kPopup}}},
        {"a move without a press does nothing", {{move(50, 50), kNothing}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One state runs through all steps of a case and a new one starts each case, so a hold
        // cannot leak into the next.
        HoldState state;
        int i = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(i++);
            EXPECT_EQ(holdStep(state, step.input), step.answer);
        }
    }
}

// A setting of 0 gives 33 instead of a timer with no interval; the other settings tried, up to the
// largest a byte holds, are used as they are.
TEST(HoldGesture, TimerInterval) {
    const std::pair<std::uint8_t, std::uint32_t> cases[] = {{0, 33}, {1, 1}, {33, 33}, {255, 255}};
    for (const auto& [setting, interval] : cases) {
        SCOPED_TRACE(setting);
        EXPECT_EQ(holdTimerInterval(setting), interval);
    }
}

}  // namespace
