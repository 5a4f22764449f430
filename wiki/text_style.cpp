/*
 * Releases the GDI font each style owns and answers lookups by attribute, heading level or style
 * pointer.
 */
#include "wiki/text_style.h"

#include "wiki/text_attributes.h"

TextStyle::~TextStyle() {
    if (font) DeleteObject(font);
    font = nullptr;
}

TextStyle* TextStyle::transition(int attribute) const {
    switch (attribute) {
        case Bold:
            return onBold;
        case Italic:
            return onItalic;
        case Underline:
            return onUnderline;
        case StrikeOut:
            return onStrikeOut;
    }
    return nullptr;
}

StyleTable::~StyleTable() {
    destroy();
}

void StyleTable::destroy() {
    for (std::unique_ptr<TextStyle>& s : slots) s.reset();
}

TextStyle* StyleTable::headingStyle(int level) const {
    // Level 3 gives slot 2, while 5, 0 or a negative level falls to slot 4.
    if (level >= 1 && level <= 4) return slots[level - 1].get();
    return slots[4].get();
}

int StyleTable::slotOf(const TextStyle* style) const {
    for (int i = 0; i < kSlotCount; ++i) {
        // Without the null test, a null style would match an empty slot.
        if (style && slots[i].get() == style) return i;
    }
    return -1;
}
