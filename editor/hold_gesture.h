// Tap-and-hold on the edit control: the recogniser as plain logic over press, move, release
// and timer ticks, so that the window procedure only carries out what it answers.
#pragma once

#include <cstdint>

struct HoldState {
    bool pending = false;   // a press is held and may still become a hold
    bool heldBack = false;  // the last press was kept from the control, to keep its selection
    std::uint32_t pressTime = 0;
    std::uint16_t pressX = 0;
    std::uint16_t pressY = 0;
};

enum class HoldEvent : std::uint8_t { Press, Move, Release, Tick };

struct HoldInput {
    HoldEvent event = HoldEvent::Tick;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint32_t now = 0;      // the tick count, wrapping at 32 bits
    bool hasSelection = false;  // the edit control's selection is not empty
};

struct HoldAnswer {
    bool stopTimer = false;
    bool startTimer = false;
    bool passPress = false;    // on a press: hand it to the control (no selection to keep)
    bool replayPress = false;  // on a release: first hand over the press held back
    bool openPopup = false;    // the hold is complete: show the editing menu at the press
    bool operator==(const HoldAnswer&) const = default;
};

constexpr std::uint32_t kHoldThresholdMs = 1000;
constexpr int kHoldMoveLimit = 5;  // a move this far in x or y is a drag, not a hold

HoldAnswer holdStep(HoldState& state, const HoldInput& input);

// The hold timer's interval for the setting Scroll:time.millies; 0 gives 33 ms, the default.
std::uint32_t holdTimerInterval(std::uint8_t setting);
