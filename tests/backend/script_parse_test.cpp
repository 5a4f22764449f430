// Reading scripts: what counts as a line, a comment and an argument.
#include <gtest/gtest.h>

#include "platform/backend/script.h"

namespace {

using platform::parseScript;
using platform::ScriptError;
using platform::ScriptLine;

// Unwraps a successful parse. A parse error fails the test with its line and message and gives an
// empty list, so callers check the size before they index.
std::vector<ScriptLine> linesOf(std::string_view text) {
    auto parsed = parseScript(text);
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << e->line << ": " << e->message;
        return {};
    }
    return std::get<std::vector<ScriptLine>>(parsed);
}

TEST(ScriptParse, CommentsBlankLinesAndAByteOrderMarkAreSkippedAndLinesKeepTheirNumbers) {
    auto lines =
        linesOf("\xEF\xBB\xBF# first\r\n\r\ntap 1 2\r\n  # indented comment\ntype a # b\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, "tap");
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].rest, "a # b");
}

TEST(ScriptParse, TheFirstBadLineIsNamed) {
    auto parsed = parseScript("dump\nwait 10\nwait -1\nfly\n");
    auto* e = std::get_if<ScriptError>(&parsed);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->line, 3);
}

TEST(ScriptParse, TextCommandsKeepTheirTrailingBlanksAndLoseOnlyTheLineEnd) {
    auto lines = linesOf("type ab  \r\nclip x \n  compose \t가 \r\ntap 1 2  \r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rest, "ab  ");
    EXPECT_EQ(lines[1].rest, "x ");
    EXPECT_EQ(lines[2].command, "compose");
    // Only the one blank after the command separates; the tab behind it belongs to the text.
    EXPECT_EQ(lines[2].rest, "\t가 ");
    EXPECT_EQ(lines[3].args, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
