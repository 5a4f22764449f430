// The clipboard's calls, its ownership of blocks, and the `clip` script commands.
#include "platform/core/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/api/platform.h"
#include "platform/backend/script.h"
#include "tests/support/platform_test.h"

namespace {

class ClipboardTest : public testing_support::PlatformTest {};

// Copies exactly count units and adds no terminator, so a caller who wants one must count it: the
// seven units of the first test's text are passed as 8.
HLOCAL blockOf(const char16_t* units, size_t count) {
    HLOCAL block = LocalAlloc(LMEM_FIXED, count * sizeof(char16_t));
    std::memcpy(LocalLock(block), units, count * sizeof(char16_t));
    LocalUnlock(block);
    return block;
}

TEST_F(ClipboardTest, TextSetUnderFormatOneComesBack) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    HLOCAL block = blockOf(u"한글 text", 8);
    // From here the clipboard owns the block, so the test does not free it. Reading gives back the
    // same handle, and nothing under CF_UNICODETEXT.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(platform::clipboardText(), std::u16string(u"한글 text"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
}

TEST_F(ClipboardTest, AReadStopsAtTheEndOfABlockWithoutTerminator) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Three units without a zero: the reader has to take the end from the block's size.
    SetClipboardData(CF_TEXT, blockOf(u"abc", 3));
    CloseClipboard();
    EXPECT_EQ(platform::clipboardText(), std::u16string(u"abc"));
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenAndABlockOfLocalMemory) {
    HLOCAL block = blockOf(u"x", 2);
    // A refused call does not take the block over, so it can still be set further down.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    // An array on the stack did not come from LocalAlloc and must be refused.
    char16_t stack[2] = {u'y', 0};
    EXPECT_EQ(SetClipboardData(CF_TEXT, stack), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(LocalSize(block), 0u);  // the clipboard owned it and freed it
    CloseClipboard();
    EXPECT_EQ(platform::clipboardText(), std::nullopt);
}

TEST_F(ClipboardTest, LocalBlocksKnowTheirSizeAndRefuseUnknownPointers) {
    HLOCAL block = LocalAlloc(LPTR, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 10u);
    // LPTR asks for zeroed memory, so the last byte is 0.
    EXPECT_EQ(static_cast<unsigned char*>(LocalLock(block))[9], 0);
    int local = 0;
    // LocalFree hands the pointer back when it fails and gives null when it succeeds.
    EXPECT_EQ(LocalFree(&local), &local);
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalSize(block), 0u);
}

TEST_F(ClipboardTest, ScriptSetsAndPrintsTheText) {
    // Each clip? prints one line: null with no text, then the text quoted and escaped, then an
    // empty string after a bare clip.
    EXPECT_EQ(runScript("clip?\nclip 메모 \"quoted\"\nclip?\nclip\nclip?\n"),
              "null\n\"메모 \\\"quoted\\\"\"\n\"\"\n");
    EXPECT_EQ(
        platform::findScriptCommand("clip?")->check(platform::ScriptLine{1, "clip?", {"x"}, "x"}),
        "clip? takes no arguments");
}

}  // namespace
