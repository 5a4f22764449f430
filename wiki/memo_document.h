// The memo that is shown: its text, its path and the runs that parsing makes of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "config/device_limits.h"
#include "platform/api/types.h"
#include "wiki/text_attributes.h"

class Settings;
class StyleTable;
class TextStyle;

enum BlockKind : std::uint8_t {
    Paragraph = 1,
    Heading = 2,
    NumberedItem = 3,
    BulletItem = 4,
};

// A run's flags: the text attributes (wiki/text_attributes.h) and these.
enum RunFlags : std::uint8_t {
    BaseLevel = 0x01,
    Opener = 0x20,
    Closed = 0x40,
};
static_assert((kAttributeBits & (BaseLevel | Opener | Closed)) == 0);

// Each run owns the run after it; the other links only point.
struct TextRun {
    // The runs after this one go one after another, not one destructor inside the next, so
    // that a memo of many runs cannot run the stack out.
    ~TextRun() {
        while (next) next = std::move(next->next);
    }

    TextStyle* style = nullptr;
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    std::int32_t srcStart = 0;
    std::int32_t srcEnd = 0;
    std::int32_t textStart = 0;
    std::int32_t textEnd = 0;
    std::uint8_t level = 0;
    std::uint8_t number = 0;
    std::int32_t boxLeft = 0;
    std::int32_t boxTop = 0;
    std::int32_t boxRight = 0;
    std::int32_t boxBottom = 0;
    TextRun* prev = nullptr;
    std::unique_ptr<TextRun> next;
    TextRun* blockHead = nullptr;
    TextRun* prevBlock = nullptr;
    TextRun* nextBlock = nullptr;
};

class MemoDocument {
  public:
    MemoDocument() = default;
    MemoDocument(const MemoDocument&) = delete;
    MemoDocument& operator=(const MemoDocument&) = delete;

    void setSettings(const Settings* s) { settings = s; }
    // The styles that parsing gives the runs; without them the runs have none.
    void setStyles(const StyleTable* s) { styles = s; }
    // Longer paths are cut to the 256 characters that fit.
    void setPath(LPCWSTR newPath);
    // A buffer of kMemoCapacity characters holding the empty text; nullptr when it cannot be
    // allocated (the document then has no text). Replacing the text drops the runs, whose
    // indices belong to the old text, until the next parse.
    WCHAR* newTextBuffer();
    void setText(LPCWSTR newText);
    void parse();
    void clearRuns();

    // Counts parses and full layouts, so that a viewer can tell whether the boxes in the
    // runs are the ones it computed.
    std::uint32_t layoutGeneration() const { return generation; }
    std::uint32_t markLaidOut() { return ++generation; }

    WCHAR* text = nullptr;  // the text that textStore_ holds
    const Settings* settings = nullptr;
    const StyleTable* styles = nullptr;
    WCHAR path[kPathCapacity] = {};
    std::unique_ptr<TextRun> firstRun;  // and through it every run

  private:
    std::unique_ptr<WCHAR[]> textStore_;
    std::uint32_t generation = 0;
    bool bufferText = false;  // text is a buffer of kMemoCapacity, not an exact copy
};

// A fresh run in which only kind and flags are set; nullptr when it cannot be allocated.
std::unique_ptr<TextRun> newTextRun(std::uint8_t kind, std::uint8_t flags);

// The characters a run shows: none when its range is empty or holds only its line's
// terminator (a line break or the text's end).
std::u16string_view shownText(const WCHAR* text, const TextRun* run);
