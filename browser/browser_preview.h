// The preview's content: the memo file read into the document and shown by the viewer, or a
// notice where the file is too large to read.
#pragma once

#include <cstdint>
#include <string_view>

#include "find/text_search.h"
#include "platform/api/types.h"

class MemoDocument;
class MemoViewer;
struct MemoNode;

class BrowserPreview {
  public:
    explicit BrowserPreview(MemoViewer& viewer) : viewer_(viewer) {}

    void attach(MemoDocument& document) { document_ = &document; }
    // Loads the memo file into the document and shows it.
    void show(LPCWSTR path);
    bool shows(std::u16string_view path) const;
    // Empties the preview where it shows the memo that is about to go, alone or with its folder.
    void forget(const MemoNode& doomed);
    void scrollToSource(std::int32_t position);
    // Marks a search's match in the memo shown, until another memo is shown.
    void markMatch(TextRange match);
    // Lays the text out and draws it anew, after the colours or indents changed.
    void redraw();

  private:
    MemoViewer& viewer_;
    MemoDocument* document_ = nullptr;
};
