/*
 * Converts the Options values between the record's fields, the text of boxes and the keys of the
 * INI store, and saves them together or not at all. optionValuesOf reads the fields into a plain
 * copy that can be edited freely. saveOptions takes such a copy back in steps: refuse what would
 * not survive, copy the store, set the keys, write the file, and only then set the fields. A
 * failed write puts the copied store back, so store and fields stay as they were.
 */
#include "config/option_values.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "config/ini_check.h"
#include "config/settings_keys.h"
#include "config/text_field.h"
#include "config/utf8.h"

namespace config {

namespace {
constexpr int kPlainWeight = 400;
constexpr int kBoldWeight = 900;

// strtoll stops at the first character that does not fit, as the INI reader's conversion does;
// the boxes are read with at most ten characters, far from where it would saturate.
long long numberOfText(std::u16string_view text, int base) {
    return std::strtoll(utf8Of(text).c_str(), nullptr, base);
}

// Each key's section is added where the file lacked it, so that every value the dialog says it
// saved is in the file.
void setLevelKeys(Settings& s, int level, const FontLevel& values) {
    s.addSectionOf(styleKey(level, "size"));
    s.setInt(styleKey(level, "size"), values.size);
    s.setHex(styleKey(level, "bgcolor"), values.background);
    s.setHex(styleKey(level, "fgcolor"), values.text);
    s.setInt(styleKey(level, "weight"), weightOf(level, values.bold));
    // No italic key is written for "Normal", whose italic flag fontLevelOf reports as FALSE
    // whatever the field holds.
    if (level != kNormalLevel) s.setBool(styleKey(level, "italic"), values.italic);
}

void setKeys(const OptionValues& values, Settings& s) {
    visitTextOptions(s, [&](int index, int, const auto& key, auto&) {
        s.addSectionOf(key);
        s.setString(key, values.texts[index]);
    });
    for (int level = 0; level < kFontLevelCount; ++level)
        setLevelKeys(s, level, values.levels[level]);
    for (int i = 0; i < kIndentOptionCount; ++i) {
        s.addSectionOf(kIndentOptions[i].key);
        s.setInt(kIndentOptions[i].key, values.indents[i]);
    }
}

// A value that would load back as another is refused rather than saved cut.
bool everyTextHeld(const OptionValues& values, Settings& s) {
    bool held = true;
    visitTextOptions(s, [&](int index, int, const auto& key, auto&) {
        std::string name(key);
        // Only the part after the colon stands on the written line, and its length helps decide
        // how much room the value has: "Macro:macro.date" is checked as "macro.date".
        name = name.substr(name.find(':') + 1);
        held = held && iniHoldsWhole(name, utf8Of(values.texts[index]));
    });
    return held;
}

void setFields(const OptionValues& values, Settings& s) {
    visitTextOptions(s, [&](int index, int, const auto&, auto& field) {
        copyToField(field, values.texts[index]);
    });
    for (int level = 0; level < kFontLevelCount; ++level) {
        const FontLevel& l = values.levels[level];
        s.fontSize[level] = l.size;
        s.fontBgColor[level] = l.background;
        s.fontFgColor[level] = l.text;
        s.fontWeight[level] = static_cast<std::uint16_t>(weightOf(level, l.bold));
        if (level != kNormalLevel) s.fontItalic[level] = l.italic;
    }
    for (int i = 0; i < kIndentOptionCount; ++i) s.*kIndentOptions[i].field = values.indents[i];
}
}  // namespace

std::u16string decimalText(unsigned value) {
    return utf16Of(std::to_string(value));
}

std::uint8_t byteOfText(std::u16string_view text) {
    // Goes through an unsigned type so that just the low 8 bits remain: "-1" gives 255.
    return static_cast<std::uint8_t>(static_cast<unsigned long long>(numberOfText(text, 10)));
}

std::u16string colourText(COLORREF colour) {
    char text[16];
    // Pads to six digits but cuts none: 0xff gives "0x0000ff", while 0x12345678 keeps all eight
    // digits.
    std::snprintf(text, sizeof text, "0x%06x", colour);
    return utf16Of(text);
}

COLORREF colourOfText(std::u16string_view text) {
    return static_cast<COLORREF>(static_cast<unsigned long long>(numberOfText(text, 0)));
}

BOOL boldOfWeight(unsigned weight) {
    // Any weight above 400 counts as bold, so a loaded 700 shows as bold and is saved as 900 for a
    // heading.
    return weight > kPlainWeight ? TRUE : FALSE;
}

int weightOf(int level, BOOL bold) {
    return bold && level != kNormalLevel ? kBoldWeight : kPlainWeight;
}

FontLevel fontLevelOf(const Settings& s, int level) {
    FontLevel l;
    l.size = s.fontSize[level];
    l.background = s.fontBgColor[level];
    l.text = s.fontFgColor[level];
    l.bold = boldOfWeight(s.fontWeight[level]);
    l.italic = level == kNormalLevel ? FALSE : s.fontItalic[level];
    return l;
}

OptionValues optionValuesOf(Settings& s) {
    OptionValues values;
    visitTextOptions(
        s, [&](int index, int, const auto&, auto& field) { values.texts[index] = field; });
    for (int level = 0; level < kFontLevelCount; ++level)
        values.levels[level] = fontLevelOf(s, level);
    for (int i = 0; i < kIndentOptionCount; ++i) values.indents[i] = s.*kIndentOptions[i].field;
    return values;
}

SaveOutcome saveOptions(const OptionValues& values, Settings& s) {
    // A memo root cut to fit its field would name another folder.
    if (values.texts[0].size() >= std::size(s.defaultDir)) return SaveOutcome::FolderTooLong;
    if (!everyTextHeld(values, s)) return SaveOutcome::ValueNotHeld;
    // Must be taken before setKeys, which changes the live store; without a copy there would be no
    // way back, so the save stops here.
    Settings::StoreCopy before = s.copyStore();
    if (!before) return SaveOutcome::NotWritten;
    setKeys(values, s);
    if (!s.save()) {
        s.restoreStore(std::move(before));
        return SaveOutcome::NotWritten;
    }
    setFields(values, s);
    return SaveOutcome::Saved;
}

}  // namespace config
