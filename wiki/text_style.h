// The 21 text styles in which memo text is drawn, and the transitions that the inline markers
// follow between the sixteen body styles.
#pragma once

#include <memory>

#include "platform/api/gdi.h"

class Settings;

class TextStyle {
  public:
    virtual ~TextStyle();
    TextStyle(const TextStyle&) = delete;
    TextStyle& operator=(const TextStyle&) = delete;

    // Fills a LOGFONTW from the settings, creates the font, keeps it and gives it.
    virtual HFONT createFont(const Settings& settings, HDC hdc) = 0;

    // The style reached when the marker of this attribute (wiki/text_attributes.h) opens it;
    // nullptr for another value and in the heading styles.
    TextStyle* transition(int attribute) const;

    HFONT font = nullptr;
    TextStyle* onBold = nullptr;
    TextStyle* onItalic = nullptr;
    TextStyle* onUnderline = nullptr;
    TextStyle* onStrikeOut = nullptr;

  protected:
    TextStyle() = default;
};

class StyleTable {
  public:
    static constexpr int kSlotCount = 21;
    static constexpr int kNormalSlot = 5;

    StyleTable() = default;
    ~StyleTable();
    StyleTable(const StyleTable&) = delete;
    StyleTable& operator=(const StyleTable&) = delete;

    // Builds every style with its font and wires the transitions; false when a style could
    // not be made (the table then holds none).
    bool create(const Settings& settings, HDC hdc);
    void destroy();  // frees every style and font

    TextStyle* headingStyle(int level) const;
    TextStyle* normalStyle() const { return slots[kNormalSlot].get(); }
    TextStyle* slot(int index) const { return slots[index].get(); }
    int slotOf(const TextStyle* style) const;  // -1 for a style of no slot

    std::unique_ptr<TextStyle> slots[kSlotCount];
    const Settings* settings = nullptr;
};

// The LOGFONTW of a slot as the settings give it, without creating the font.
LOGFONTW logFontOfSlot(int slot, const Settings& settings, HDC hdc);
