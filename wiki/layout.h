// Laying the runs of the document out into lines, and the markers of list items.
#pragma once

#include "platform/api/platform.h"
#include "wiki/memo_document.h"

class MemoViewer;

struct Indents {
    int headPx = 0;       // per list depth
    int numberGapPx = 0;  // room for an item's number
    int gapPx = 0;        // room for an item's bullet
};

// The run's box: measured and stored when the viewer's layout is being made, else the stored
// one. The run's font is selected into hdc.
RECT layoutRun(const MemoViewer& viewer, HDC hdc, TextRun* run, int rightLimit,
               const Indents& indents);
// Splits run at index at of text; the spaces there stay at the end of the first piece.
// False when the new run cannot be made (the run is then left whole).
bool splitRun(const WCHAR* text, TextRun* run, int at);
void drawListNumber(HDC hdc, const TextRun* head, const RECT& draw, int headPx);
void drawBullet(HDC hdc, const TextRun* head, const RECT& draw, int headPx);

// The next run laid out starts a new line (a run was split or did not fit).
bool breakPending();
void setBreakPending(bool pending);
