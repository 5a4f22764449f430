// The memo the program has open: its node, the text its file held when read or last written,
// and the search text the browser hands to the editor. The application owns the one record and
// gives it to the store and the modes; each reads and writes the open memo only here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MemoNode;

// Where the browser's search found the text in the memo, as the editor reads it: the match is
// start to end (one past the last), selected by its place.
struct HandedMatch {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

struct HandedSearch {
    std::u16string text;
    // None: the editor finds the text itself.
    std::optional<HandedMatch> match;
};

class OpenMemo {
  public:
    // The selected node (folder or memo); none when nothing is selected or its node is gone.
    MemoNode* node() const { return node_; }
    void select(MemoNode* node) { node_ = node; }
    // The selected node's path; empty when none is selected.
    std::u16string path() const;

    // The memo's text as its file held it when opened or last saved; none when the file could
    // not be read then.
    const std::optional<std::u16string>& diskText() const { return diskText_; }
    void setDiskText(std::optional<std::u16string> text) { diskText_ = std::move(text); }

    // The search that found the memo being opened, taken once by the editor.
    void handSearch(std::u16string_view text, std::optional<HandedMatch> match = std::nullopt) {
        handedSearch_ = HandedSearch{std::u16string(text), match};
    }
    std::optional<HandedSearch> takeSearch();

  private:
    MemoNode* node_ = nullptr;
    std::optional<std::u16string> diskText_;
    std::optional<HandedSearch> handedSearch_;
};
