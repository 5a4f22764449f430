// Laying the runs of the document out into lines, and drawing runs and the markers of list
// items.
#pragma once

#include "platform/api/platform.h"
#include "wiki/memo_document.h"

struct Indents {
    int headPx = 0;       // per list depth
    int numberGapPx = 0;  // room for an item's number
    int gapPx = 0;        // room for an item's bullet
};

// What the layout of runs into boxes reads: the width that lines fill, the document's text
// and the indents of list items.
struct RunLayout {
    int clientWidth = 0;
    const WCHAR* text = nullptr;
    Indents indents;
};

// One layout of the runs into lines, run after run from the first: what one run leaves for
// the next belongs to the pass, so that two layouts never share it.
class LayoutPass {
  public:
    explicit LayoutPass(const RunLayout& layout) : layout_(layout) {}

    const RunLayout& layout() const { return layout_; }
    // Measures the run on the line being filled and stores its box in the run. The run's font
    // is selected into hdc.
    RECT layoutRun(HDC hdc, TextRun* run);

  private:
    RECT placeCut(TextRun* run, int fit, RECT box, int rightLimit);
    RECT placeOneCodePoint(TextRun* run, int count, RECT box, int rightLimit);

    RunLayout layout_;
    // The next run laid out starts a new line (a run was split or did not fit).
    bool breakPending = false;
};

// The box stored in the run by its last layout.
RECT storedBox(const TextRun* run);
// Splits run at index at of text; the spaces there stay at the end of the first piece.
// False when the new run cannot be made (the run is then left whole).
bool splitRun(const WCHAR* text, TextRun* run, int at);
// The drawing of a run's text in its box (in the run's font, selected into hdc) and of the
// markers of a list item's head run.
void drawRun(HDC hdc, const WCHAR* text, const TextRun* run, const RECT& draw);
// Draws again the part of the run's text that lies in [from, to) (positions of the document's
// text), where it was drawn in draw, in the context's current colours: a match shown marked.
void drawRunPart(HDC hdc, const WCHAR* text, const TextRun* run, const RECT& draw,
                 std::int32_t from, std::int32_t to);
void drawListNumber(HDC hdc, const TextRun* head, const RECT& draw, int headPx);
void drawBullet(HDC hdc, const TextRun* head, const RECT& draw, int headPx);
