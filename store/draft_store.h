// Drafts of memos with unsaved changes, kept in a folder of the program's own (never among the
// memos) so that a crash, a power cut or a signal loses at most the last moments of typing.
// Each draft is one file, replaced atomically: the memo's device path on its first line (empty
// for a new memo not yet named), then the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DraftStore {
  public:
    // folder: a device folder of the program's own, made when the first draft is written.
    explicit DraftStore(std::u16string folder) : folder_(std::move(folder)) {}

    // Keeps text as the draft of the memo at memoPath; false when it could not be written (the
    // draft before it, if any, is then whole).
    bool write(std::u16string_view memoPath, std::u16string_view text) const;
    // After a save, or No to the save question: the draft has no more to keep.
    bool remove(std::u16string_view memoPath) const;

    struct Draft {
        std::u16string memoPath;  // empty: a new memo that was never saved
        std::u16string text;
        bool memoGone = false;  // restored as a new memo
    };
    // The drafts to offer at start: those newer than their memo, or whose memo is gone.
    std::vector<Draft> toOffer() const;

  private:
    std::optional<std::u16string> draftPathOf(std::u16string_view memoPath) const;

    std::u16string folder_;
};
