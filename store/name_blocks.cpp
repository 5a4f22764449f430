/*
 * Appends each text to the newest block; the rest of a block too short for the next text is given
 * up for good.
 */
#include "store/name_blocks.h"

#include <algorithm>

const char16_t* NameBlocks::keep(std::u16string_view text) {
    size_t units = text.size() + 1;
    if (units > room_) {
        // A longer text gets a block of its exact size.
        lastSize_ = std::max(units, kBlockUnits);
        blocks_.push_back(std::make_unique<char16_t[]>(lastSize_));
        room_ = lastSize_;
    }
    char16_t* at = blocks_.back().get() + (lastSize_ - room_);
    std::copy(text.begin(), text.end(), at);
    at[text.size()] = 0;
    room_ -= units;
    held_ += units;
    return at;
}
