// The INI keys of Settings in file order, each bound to its field with its default. One list
// serves the loader and the INI file of a new device, so the two cannot drift apart.
#pragma once

#include <string>

#include "config/settings.h"

namespace config {

// The key of one value of a text style: styleKey(0, "size") is "Font:h1.size", styleKey(5,
// "size") is "Font:normal.size".
inline std::string styleKey(int style, const char* name) {
    // The order is that of the style arrays in Settings. The index is not checked, so style must
    // be 0 to 5.
    static const char* const kStyleNames[Settings::kStyleCount] = {"h1", "h2", "h3",
                                                                   "h4", "h5", "normal"};
    return std::string("Font:") + kStyleNames[style] + "." + name;
}

// A visitor has number(key, field, default, provisioned), colour(key, field, default),
// boolean(key, field, default) and text(key, buffer, default). `provisioned` is the
// value that a new device's INI file carries where it differs from the missing-key default.
template <class Visitor>
void visitSettingsKeys(Settings& s, Visitor& v) {
    // FieldReader fills the field and ignores `provisioned`; DefaultWriter leaves the field alone
    // and stores `provisioned` as text. loadDefaults makes both visits in that order, writer
    // first, so its fields end up with the provisioned values. The order of the calls here is the
    // order in which a new store receives its keys.
    constexpr int kStyleCount = Settings::kStyleCount;
    constexpr int kHeadingCount = Settings::kHeadingCount;
    constexpr int kMacroCount = Settings::kMacroCount;
    // FieldReader casts to the field's type, so these 16-bit borders keep only the low bits: 70000
    // in the file becomes 4464.
    v.number("EditorSize:editor.wysiwyg.viewer.border.top", s.editorBorderTop, 0, 0);
    v.number("EditorSize:editor.wysiwyg.viewer.border.left", s.editorBorderLeft, 0, 0);
    v.number("EditorSize:editor.wysiwyg.viewer.border.right", s.editorBorderRight, 0, 0);
    v.number("EditorSize:editor.wysiwyg.viewer.border.bottom", s.editorBorderBottom, 0, 0);
    v.number("BrowserSize:browser.tree.border.top", s.treeBorderTop, 0, 0);
    v.number("BrowserSize:browser.tree.border.left", s.treeBorderLeft, 0, 0);
    v.number("BrowserSize:browser.tree.border.right", s.treeBorderRight, 0, 0);
    v.number("BrowserSize:browser.tree.border.bottom", s.treeBorderBottom, 0, 0);
    v.number("BrowserSize:browser.filelist.border.top", s.fileListBorderTop, 0, 0);
    v.number("BrowserSize:browser.filelist.border.left", s.fileListBorderLeft, 0, 0);
    v.number("BrowserSize:browser.filelist.border.right", s.fileListBorderRight, 0, 0);
    v.number("BrowserSize:browser.filelist.border.bottom", s.fileListBorderBottom, 0, 0);
    v.number("BrowserSize:browser.preview.border.top", s.previewBorderTop, 0, 0);
    v.number("BrowserSize:browser.preview.border.left", s.previewBorderLeft, 0, 0);
    v.number("BrowserSize:browser.preview.border.right", s.previewBorderRight, 0, 0);
    v.number("BrowserSize:browser.preview.border.bottom", s.previewBorderBottom, 0, 0);
    // With both ratios at 0 the default layout gives the folder tree no height.
    v.number("BrowserSize:browser.verRatio", s.verRatio, 0, 40);
    // This and verRatio are the only numbers whose last two arguments differ. A file that lacks
    // the key reads as 0, while a new store carries 50, which is then read back into the field.
    v.number("BrowserSize:browser.horRatio", s.horRatio, 0, 50);
    // The visitors deduce the buffer's length from the array type, so a text field must be a real
    // array and not a pointer.
    v.text("BrowserMode:browser.mode", s.browserMode, u"treePreview");
    v.text("Directory:directory.defaultDir", s.defaultDir, u"\\My Documents");
    v.text("Filename:dirname.pattern", s.dirnamePattern, u"New folder");
    v.text("Filename:filename.pattern", s.filenamePattern, u"New file");
    v.text("Init:init.mode", s.initMode, u"browser");
    v.text("Macro:macro.date", s.macroDate, u"[YYYY]-[MM]-[DD] [WEEKDAY]");
    v.text("Macro:macro.time", s.macroTime, u"[hh]:[mm]:[ss]");
    // Fields count from 0 but keys from 1: macros[0] is macro.macro1 and macros[4] is
    // macro.macro5. A missing key leaves the macro empty.
    for (int i = 0; i < kMacroCount; ++i) {
        v.text("Macro:macro.macro" + std::to_string(i + 1), s.macros[i], u"");
    }
    // Each table runs from h1 to normal. A list with too few entries would still compile and give
    // the last styles 0.
    static const int kSizes[kStyleCount] = {13, 12, 11, 10, 9, 9};
    static const int kWeights[kStyleCount] = {900, 900, 900, 900, 900, 400};
    // COLORREF holds blue in its high byte, so the headings go from dark blue at 0x770000 to full
    // blue at 0xff0000, and normal text has a white background. DefaultWriter stores them in hex,
    // which iniparser_getint reads back by the 0x prefix.
    static const COLORREF kBgColors[kStyleCount] = {0x770000, 0x990000, 0xbb0000,
                                                    0xdd0000, 0xff0000, 0xffffff};
    static const COLORREF kFgColors[kStyleCount] = {0xffffff, 0xffffff, 0xffffff,
                                                    0xffffff, 0xffffff, 0};
    // One loop for each attribute puts all six sizes before the first weight; joining the loops
    // would change the key order of a new store.
    for (int i = 0; i < kStyleCount; ++i) {
        v.number(styleKey(i, "size"), s.fontSize[i], kSizes[i], kSizes[i]);
    }
    // Weights need the 16-bit field they have: in 8 bits, 900 would become 132.
    for (int i = 0; i < kStyleCount; ++i) {
        v.number(styleKey(i, "weight"), s.fontWeight[i], kWeights[i], kWeights[i]);
    }
    for (int i = 0; i < kStyleCount; ++i)
        v.colour(styleKey(i, "bgcolor"), s.fontBgColor[i], kBgColors[i]);
    for (int i = 0; i < kStyleCount; ++i)
        v.colour(styleKey(i, "fgcolor"), s.fontFgColor[i], kFgColors[i]);
    for (int i = 0; i < kStyleCount; ++i)
        v.boolean(styleKey(i, "cleartype"), s.fontClearType[i], TRUE);
    // Stops at the five headings because fontItalic has no sixth entry; there is no italic key for
    // normal text.
    for (int i = 0; i < kHeadingCount; ++i)
        v.boolean(styleKey(i, "italic"), s.fontItalic[i], FALSE);
    // The three indents are 8-bit fields, so 255 is the largest value that survives loading; 300
    // would become 44.
    v.number("Font:indent.head", s.indentHead, 12, 12);
    v.number("Font:indent.gap", s.indentGap, 18, 18);
    v.number("Font:indent.numbergap", s.indentNumberGap, 18, 18);
    v.text("Font:facename", s.faceName, u"Tahoma");
    v.number("Scroll:time.millies", s.scrollTimeMillies, 33, 33);
    v.number("Scroll:decrease", s.scrollDecrease, 2, 2);
    // Unlike the two scroll values above, this field is 32 bits wide and takes the parsed number
    // whole.
    v.number("Scroll:buffering", s.scrollBuffering, 0, 0);

    // These keys return to sections named earlier. DefaultWriter adds a section only when the
    // store lacks it, so EditorSize is not entered twice.
    v.number("EditorSize:editor.wysiwyg.title.location", s.wysiwygTitleLocation, 0, 0);
    v.number("EditorSize:editor.wysiwyg.title.size", s.wysiwygTitleSize, 0, 0);
    v.number("EditorSize:editor.wysiwyg.viewer.ratio", s.wysiwygViewerRatio, 0, 0);
    v.number("EditorSize:editor.edit.title.location", s.editTitleLocation, 0, 0);
    v.number("EditorSize:editor.edit.title.size", s.editTitleSize, 0, 0);
    v.number("EditorSize:editor.edit.viewer.border.top", s.editViewerBorderTop, 0, 0);
    v.number("EditorSize:editor.edit.viewer.border.left", s.editViewerBorderLeft, 0, 0);
    v.number("EditorSize:editor.edit.viewer.border.right", s.editViewerBorderRight, 0, 0);
    v.number("EditorSize:editor.edit.viewer.border.bottom", s.editViewerBorderBottom, 0, 0);
    v.text("EditorSize:editor.wysiwyg.title.font", s.wysiwygTitleFont, u"Tahoma");
    v.text("EditorSize:editor.edit.title.font", s.editTitleFont, u"Tahoma");
    v.text("EditorMode:editor.editor.wysiwyg", s.editorWysiwyg, u"dual");
    v.boolean("Filename:filename.syncfirstline", s.syncFirstLine, FALSE);
    // Separate from Font:facename: a style without its own key gets Tahoma, not the value read for
    // Font:facename.
    for (int i = 0; i < kStyleCount; ++i)
        v.text(styleKey(i, "facename"), s.styleFaceName[i], u"Tahoma");
}

}  // namespace config
