#include "editor/hold_gesture.h"

#include <cstdlib>

namespace {
HoldAnswer onPress(HoldState& state, const HoldInput& input) {
    state = HoldState{true, input.hasSelection, input.now, input.x, input.y};
    HoldAnswer answer;
    answer.stopTimer = true;
    answer.startTimer = true;
    // A press on a selection is held back, so that the selection is there for the menu.
    answer.passPress = !input.hasSelection;
    return answer;
}

HoldAnswer onMove(HoldState& state, const HoldInput& input) {
    if (!state.pending) return {};
    bool far = std::abs(input.x - state.pressX) >= kHoldMoveLimit ||
               std::abs(input.y - state.pressY) >= kHoldMoveLimit;
    if (!far) return {};
    state.pending = false;
    HoldAnswer answer;
    answer.stopTimer = true;
    return answer;
}

HoldAnswer onRelease(HoldState& state, const HoldInput& input) {
    bool samePoint = input.x == state.pressX && input.y == state.pressY;
    // Only a press held back is owed to the control; one it had (a double tap's) is not.
    bool owed = state.heldBack;
    state.pending = false;
    state.heldBack = false;
    HoldAnswer answer;
    answer.stopTimer = true;
    answer.replayPress = owed && input.hasSelection && samePoint;
    return answer;
}

HoldAnswer onTick(HoldState& state, const HoldInput& input) {
    // Unsigned subtraction: the counter's wrap does no harm.
    if (!state.pending || input.now - state.pressTime < kHoldThresholdMs) return {};
    state.pending = false;
    HoldAnswer answer;
    answer.stopTimer = true;
    answer.openPopup = true;
    return answer;
}
}  // namespace

std::uint32_t holdTimerInterval(std::uint8_t setting) {
    constexpr std::uint32_t kDefaultMs = 33;
    return setting ? setting : kDefaultMs;
}

HoldAnswer holdStep(HoldState& state, const HoldInput& input) {
    switch (input.event) {
        case HoldEvent::Press:
            return onPress(state, input);
        case HoldEvent::Move:
            return onMove(state, input);
        case HoldEvent::Release:
            return onRelease(state, input);
        case HoldEvent::Tick:
            return onTick(state, input);
    }
    return {};
}
