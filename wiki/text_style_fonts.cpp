// The concrete styles: each builds its font from the Font settings.
#include <new>
#include <string>

#include "config/settings.h"
#include "wiki/text_attributes.h"
#include "wiki/text_style.h"

namespace {
// The attributes of body slots 5 to 20, and the slot each marker leads to ('**', '//', '__',
// '--').
constexpr unsigned kBodyAttributes[16] = {0,
                                          Italic,
                                          Underline,
                                          StrikeOut,
                                          Bold,
                                          Bold | Italic,
                                          Bold | Underline,
                                          Bold | Italic | Underline,
                                          Italic | Underline,
                                          Bold | StrikeOut,
                                          Italic | StrikeOut,
                                          Underline | StrikeOut,
                                          Bold | Italic | StrikeOut,
                                          Bold | Underline | StrikeOut,
                                          Bold | Italic | Underline | StrikeOut,
                                          Italic | Underline | StrikeOut};
// The row is the slot minus 5, the columns are bold, italic, underline and strikeout, and each
// entry is the slot that has the row's attributes plus the column's. Row 1 (slot 6, italic) gives
// 10, bold and italic, for bold, but 6 again for italic: an attribute already on leads back to the
// same slot, so following the table never removes one. The rows must keep the order of
// kBodyAttributes.
constexpr int kTransitions[16][4] = {
    {9, 6, 7, 8},     {10, 6, 13, 15},  {11, 13, 7, 16},  {14, 15, 16, 8},
    {9, 10, 11, 14},  {10, 10, 12, 17}, {11, 12, 11, 18}, {12, 12, 12, 19},
    {12, 13, 13, 20}, {14, 17, 18, 14}, {17, 15, 20, 15}, {18, 20, 16, 16},
    {17, 17, 19, 17}, {18, 19, 18, 18}, {19, 19, 19, 19}, {19, 20, 20, 20},
};
constexpr int kHeadingSlots = 5;

void copyFace(LOGFONTW& lf, const Settings& settings) {
    std::u16string face = settings.getString("Font:facename").value_or(u"Tahoma");
    // At most LF_FACESIZE - 1 characters are copied; the terminator comes from the record, which
    // the caller has zeroed.
    size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    for (size_t i = 0; i < n; ++i) lf.lfFaceName[i] = face[i];
}

LOGFONTW baseLogFont(int styleIndex, const Settings& settings, HDC hdc) {
    LOGFONTW lf{};
    // A negative height asks for character height rather than cell height: a size of 12 at 96 dots
    // per inch gives -(12 * 96 / 72) = -16.
    lf.lfHeight = -MulDiv(settings.fontSize[styleIndex], GetDeviceCaps(hdc, LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = settings.fontClearType[styleIndex] ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS;
    copyFace(lf, settings);
    return lf;
}

// One concrete kind serves every slot: what differs between them is the slot's LOGFONTW.
class SlotStyle final : public TextStyle {
  public:
    SlotStyle(int slot, const Settings& settings, HDC hdc) : slot_(slot) {
        // Inside this constructor the virtual call reaches this class's createFont, which reads
        // slot_, so slot_ has to be set in the initializer list.
        createFont(settings, hdc);
    }
    HFONT createFont(const Settings& settings, HDC hdc) override {
        LOGFONTW lf = logFontOfSlot(slot_, settings, hdc);
        font = CreateFontIndirectW(&lf);
        return font;
    }

  private:
    int slot_;
};
}  // namespace

// The slot must be 0 to 20, since it indexes the tables directly.
LOGFONTW logFontOfSlot(int slot, const Settings& settings, HDC hdc) {
    if (slot < kHeadingSlots) {
        LOGFONTW lf = baseLogFont(slot, settings, hdc);
        // The key itself, not the record: without it the mapper chooses the weight.
        std::string level = std::to_string(slot + 1);
        lf.lfWeight = settings.getInt("Font:h" + level + ".weight");
        lf.lfItalic = settings.fontItalic[slot] ? 1 : 0;
        return lf;
    }
    // Body slots share the size and quality at index 5 and differ only by attributes: slot 13
    // reads entry 8, italic and underline, so it gets FW_NORMAL with those two flags set.
    LOGFONTW lf = baseLogFont(StyleTable::kNormalSlot, settings, hdc);
    unsigned a = kBodyAttributes[slot - StyleTable::kNormalSlot];
    lf.lfWeight = (a & Bold) ? FW_HEAVY : FW_NORMAL;
    lf.lfItalic = (a & Italic) ? 1 : 0;
    lf.lfUnderline = (a & Underline) ? 1 : 0;
    lf.lfStrikeOut = (a & StrikeOut) ? 1 : 0;
    return lf;
}

bool StyleTable::create(const Settings& s, HDC hdc) {
    // Frees the styles of an earlier call, so pointers taken from the table before this one no
    // longer hold.
    destroy();
    settings = &s;
    // The order in which the styles are made: headings, normal, bold, then the rest.
    static constexpr int kCreationOrder[kSlotCount] = {0,  1,  2,  3,  4,  5,  9,  6,  7,  8, 10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int slot : kCreationOrder) {
        slots[slot].reset(new (std::nothrow) SlotStyle(slot, s, hdc));
        // A failed allocation also drops the styles made so far, so the table is not left half
        // filled.
        if (!slots[slot]) {
            destroy();
            return false;
        }
    }
    // Linking waits until every slot is filled, because a style can lead to one made later, as
    // slot 5 does to slot 9. Headings are skipped and keep null links.
    for (int slot = kNormalSlot; slot < kSlotCount; ++slot) {
        const int* to = kTransitions[slot - kNormalSlot];
        slots[slot]->onBold = slots[to[0]].get();
        slots[slot]->onItalic = slots[to[1]].get();
        slots[slot]->onUnderline = slots[to[2]].get();
        slots[slot]->onStrikeOut = slots[to[3]].get();
    }
    return true;
}
