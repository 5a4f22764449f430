#include "wiki/memo_document.h"

#include <new>

#include "platform/api/platform.h"

TextRun* newTextRun(std::uint8_t kind, std::uint8_t flags) {
    TextRun* run = new (std::nothrow) TextRun{};
    if (!run) return nullptr;
    run->kind = kind;
    run->flags = flags;
    return run;
}

MemoDocument::~MemoDocument() {
    clearRuns();
    delete[] text;
}

void MemoDocument::setPath(LPCWSTR newPath) {
    for (WCHAR& c : path) c = 0;
    if (!newPath) return;
    for (int i = 0; i < kPathCapacity - 1 && newPath[i]; ++i) path[i] = newPath[i];
}

WCHAR* MemoDocument::newTextBuffer() {
    // Runs index the text they were parsed from; none may outlive it.
    clearRuns();
    delete[] text;
    // Zeroed, so a read that fails leaves the empty text rather than stale memory.
    text = new (std::nothrow) WCHAR[kTextCapacity]();
    bufferText = text != nullptr;
    return text;
}

void MemoDocument::setText(LPCWSTR newText) {
    clearRuns();
    delete[] text;
    text = nullptr;
    bufferText = false;
    if (!newText) return;
    size_t length = 0;
    while (newText[length]) ++length;
    text = new (std::nothrow) WCHAR[length + 1];
    if (!text) return;
    for (size_t i = 0; i <= length; ++i) text[i] = newText[i];
}

void MemoDocument::clearRuns() {
    TextRun* run = firstRun;
    while (run) {
        TextRun* next = run->next;
        delete run;
        run = next;
    }
    firstRun = nullptr;
}
