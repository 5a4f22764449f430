// The names of the memo tree one after another in blocks that never move, each NUL-terminated:
// the tree holds one for each of many memos, and an allocation per name costs more than its
// text. A name given up leaves its place unused until the names in use are copied out.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

class NameBlocks {
  public:
    const char16_t* keep(std::u16string_view text);
    void drop(std::u16string_view text) { unused_ += text.size() + 1; }
    // Once most of what the blocks hold is unused, the names in use are worth copying.
    bool wasteful() const { return unused_ > kBlockUnits && 2 * unused_ > held_; }

  private:
    static constexpr size_t kBlockUnits = 16384;

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    size_t room_ = 0;      // free units at the end of the last block
    size_t lastSize_ = 0;  // of the last block
    size_t held_ = 0;
    size_t unused_ = 0;
};
