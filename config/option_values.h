// The values that the Options dialog shows and saves, and their conversions between a setting,
// the text of a box and the INI file, apart from any window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "resources/options_ids.h"

namespace config {

inline constexpr int kFontLevelCount = Settings::kStyleCount;  // "Heading 1" to "5", "Normal"
inline constexpr int kNormalLevel = 5;

// How many characters of each kind of box are read back.
inline constexpr size_t kTextBoxMost = 511;
inline constexpr size_t kNumberBoxMost = 9;
// "0x" and eight digits, so that every 32-bit colour comes back as it was shown.
inline constexpr size_t kColourBoxMost = 10;

// One font level as the Fonts tab shows it.
struct FontLevel {
    std::uint8_t size = 0;
    COLORREF background = 0;
    COLORREF text = 0;
    BOOL bold = FALSE;
    BOOL italic = FALSE;  // always FALSE for "Normal"
};

std::u16string decimalText(unsigned value);
// A number typed in decimal, kept in 8 bits (300 gives 44); a text without digits gives 0.
std::uint8_t byteOfText(std::u16string_view text);
// "0x" and at least six lower-case hexadecimal digits.
std::u16string colourText(COLORREF colour);
// The base follows from the text as the INI reader takes it (0x hexadecimal, a leading 0
// octal); the value is cut to 32 bits; a text without digits gives 0.
COLORREF colourOfText(std::u16string_view text);
BOOL boldOfWeight(unsigned weight);
// The weight saved for a level: 900 for a bold heading, else 400, and always 400 for "Normal".
int weightOf(int level, BOOL bold);
FontLevel fontLevelOf(const Settings& settings, int level);

inline constexpr int kTextOptionCount = 11;

// The text settings of the dialog in the order it saves them, each with its box, its key and
// its field: v(index, box, key, field).
template <class Visitor>
void visitTextOptions(Settings& s, Visitor&& v) {
    v(0, kOptMemoRoot, "Directory:directory.defaultDir", s.defaultDir);
    v(1, kOptFilePattern, "Filename:filename.pattern", s.filenamePattern);
    v(2, kOptFolderPattern, "Filename:dirname.pattern", s.dirnamePattern);
    v(3, kOptDate, "Macro:macro.date", s.macroDate);
    v(4, kOptTime, "Macro:macro.time", s.macroTime);
    for (int i = 0; i < Settings::kMacroCount; ++i) {
        v(5 + i, kOptMacro1 + i, "Macro:macro.macro" + std::to_string(i + 1), s.macros[i]);
    }
    v(10, kOptFaceName, "Font:facename", s.faceName);
}

struct IndentOption {
    int box;
    const char* key;
    std::uint8_t Settings::*field;
};
inline constexpr IndentOption kIndentOptions[] = {
    {kOptIndentHead, "Font:indent.head", &Settings::indentHead},
    {kOptIndentGap, "Font:indent.gap", &Settings::indentGap},
    {kOptIndentNumberGap, "Font:indent.numbergap", &Settings::indentNumberGap},
};
inline constexpr int kIndentOptionCount = 3;

// Everything the dialog saves, as read from its boxes.
struct OptionValues {
    std::u16string texts[kTextOptionCount];  // in the order of visitTextOptions
    FontLevel levels[kFontLevelCount];
    std::uint8_t indents[kIndentOptionCount] = {};
};

// What the dialog shows when it starts.
OptionValues optionValuesOf(Settings& settings);

enum class SaveOutcome {
    Saved,
    FolderTooLong,  // the memo root does not fit its field: nothing was changed
    NotWritten,     // the INI file was not written: the record and the store are as they were
    ValueNotHeld,   // a text the INI cannot hold whole (both quote kinds): nothing was changed
};

// Sets every key in the dialog's order and writes the INI file; only once the file is
// written do the values go into the record's fields (texts cut to their capacity).
SaveOutcome saveOptions(const OptionValues& values, Settings& settings);

}  // namespace config
