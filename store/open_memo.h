// The memo the program has open: its node, the text its file held when read or last written,
// and the search text the browser hands to the editor. The application owns the one record and
// gives it to the store and the modes; each reads and writes the open memo only here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct MemoNode;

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
    void handSearch(std::u16string_view text) { handedSearch_ = std::u16string(text); }
    std::optional<std::u16string> takeSearch();

  private:
    MemoNode* node_ = nullptr;
    std::optional<std::u16string> diskText_;
    std::optional<std::u16string> handedSearch_;
};
