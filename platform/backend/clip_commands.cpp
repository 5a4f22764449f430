/*
 * Checks and runs the clipboard commands; each function answers with an error text, where an empty
 * one means success.
 */
#include "platform/backend/clip_commands.h"

#include "platform/base/text.h"
#include "platform/core/clipboard.h"
#include "platform/core/json.h"

namespace platform {

std::string checkClip(const ScriptLine&) {
    return "";
}

std::string runClip(const ScriptLine& line, ScriptContext&) {
    if (!setClipboardText(fromUtf8(line.rest))) return "clip: the clipboard is in use";
    return "";
}

std::string checkClipQuery(const ScriptLine& line) {
    return line.args.empty() ? "" : "clip? takes no arguments";
}

std::string runClipQuery(const ScriptLine&, ScriptContext& context) {
    std::optional<std::u16string> text = clipboardText();
    // Tests for presence, not length: empty text still prints as a quoted string, unlike null. The
    // flush lets a waiting reader see it.
    context.out << (text ? jsonQuote(*text) : std::string("null")) << "\n";
    context.out.flush();
    return "";
}

}  // namespace platform
