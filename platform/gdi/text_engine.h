// What measuring and drawing text share: the font's metrics, its Pango set-up and the walk
// over the clusters of a string with their advances.
#pragma once

#include <string_view>

#include "platform/gdi/clusters.h"
#include "platform/gdi/device_context.h"

typedef struct _PangoLayout PangoLayout;

namespace platform {

const TEXTMETRICW& metricsOf(Font* font);

// Starts the font set-up, which Pango runs on a thread of its own while fontconfig reads its
// configuration, so that the program's own start runs beside it instead of before it.
void startFontSetUp();

// Calls visit(first, end, advance) for each cluster of text, in code units and pixels scaled
// by 1024; a surrogate pair or a base with its marks is never cut.
template <class Visit>
void forEachCluster(Font* font, std::u16string_view text, Visit visit);

// Underline (unless the caller draws it), strike-out and antialiasing of the font on a layout.
void styleLayout(PangoLayout* layout, const Font& font, bool pangoUnderline);

int advanceOf(Font* font, std::u16string_view cluster);  // scaled by 1024, alone
bool isControl(char16_t c);

// The font a space in a text is drawn in: that of the character before it, or of the first one
// after it when nothing comes before or when that one's font is less of a fallback and no
// change of script lies between.
struct NeighbourFont {
    void* font = nullptr;
    int script = 0;  // of the last character before that has one of its own
    // The first character after the spaces being measured that chooses a font, and the font
    // they may take from it.
    size_t aheadEnd = 0;
    void* aheadFont = nullptr;
};
// The advance of the cluster from start to end as it is drawn within the text, scaled by 1024.
int advanceIn(Font* font, std::u16string_view text, size_t start, size_t end,
              NeighbourFont& neighbour);

template <class Visit>
void forEachCluster(Font* font, std::u16string_view text, Visit visit) {
    size_t i = 0;
    NeighbourFont neighbour;
    while (i < text.size()) {
        size_t end = clusterEnd(text, i);
        visit(i, end, advanceIn(font, text, i, end, neighbour));
        i = end;
    }
}

}  // namespace platform
