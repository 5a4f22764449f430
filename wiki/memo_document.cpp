#include "wiki/memo_document.h"

#include <algorithm>
#include <new>

#include "platform/api/platform.h"

std::unique_ptr<TextRun> newTextRun(std::uint8_t kind, std::uint8_t flags) {
    std::unique_ptr<TextRun> run(new (std::nothrow) TextRun{});
    if (!run) return nullptr;
    run->kind = kind;
    run->flags = flags;
    return run;
}

void MemoDocument::setPath(LPCWSTR newPath) {
    for (WCHAR& c : path) c = 0;
    if (!newPath) return;
    for (int i = 0; i < kPathCapacity - 1 && newPath[i]; ++i) path[i] = newPath[i];
}

WCHAR* MemoDocument::newTextBuffer() {
    // Runs index the text they were parsed from; none may outlive it.
    clearRuns();
    textStore_.reset();
    // Zeroed, so a read that fails leaves the empty text rather than stale memory.
    textStore_.reset(new (std::nothrow) WCHAR[kMemoCapacity]());
    text = textStore_.get();
    bufferText = text != nullptr;
    return text;
}

void MemoDocument::setText(LPCWSTR newText) {
    clearRuns();
    // Copied before the old text goes, which may be the text given.
    std::unique_ptr<WCHAR[]> copy;
    if (newText) {
        size_t length = 0;
        while (newText[length]) ++length;
        copy.reset(new (std::nothrow) WCHAR[length + 1]);
        if (copy) std::copy(newText, newText + length + 1, copy.get());
    }
    textStore_ = std::move(copy);
    text = textStore_.get();
    bufferText = false;
}

void MemoDocument::clearRuns() {
    firstRun.reset();
    // A viewer's layout under way holds a run: it must see that the runs are gone.
    ++generation;
}

std::u16string_view shownText(const WCHAR* text, const TextRun* run) {
    if (run->textEnd < run->textStart) return {};
    WCHAR c = text[run->textStart];
    if (run->textStart == run->textEnd && (c == u'\r' || c == u'\n' || c == 0)) return {};
    return std::u16string_view(text + run->textStart, run->textEnd - run->textStart + 1);
}
