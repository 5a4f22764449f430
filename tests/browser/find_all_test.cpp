// The list of every memo that matches, in-process: the order (names first, then text, each in
// the tree's order), the matching a writer expects over names and texts in every encoding,
// the count with memos too large said, a query changed mid-search, and the list made anew
// when the memos change under it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "browser/mode_browser.h"
#include "platform/base/text.h"
#include "platform/core/message_queue.h"
#include "resources/resource_ids.h"
#include "store/memo_store.h"
#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {
std::string utf8(std::u16string_view text) {
    return platform::toUtf8(text);
}

// Holds every read until released, so that a search stays under way.
class GateReader : public MemoBytesReader {
  public:
    GateReader() : device_(deviceMemoReader(u"\\")) {}
    // The lock is kept during the device read, so the reads run one at a time however many workers
    // there are. It also means that waitForReads, which needs the same lock to wake, returns only
    // once the read it counted is over.
    std::optional<std::string_view> read(const std::u16string& path) override {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return open_; });
        ++reads_;
        changed_.notify_all();
        return device_->read(path);
    }
    // The gate never shuts again, so opening it a second time does no harm and TearDown can do it
    // after every test.
    void open() {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        changed_.notify_all();
    }
    // Blocks without running the message queue, so what the workers post meanwhile stays
    // unhandled. The gate must be open before, or the wait has no end.
    void waitForReads(int n) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return reads_ >= n; });
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
    int reads_ = 0;
    std::unique_ptr<MemoBytesReader> device_;
};

class FindAllTest : public BrowserTest {
  protected:
    // The order matters: a worker held at the gate could not end, and settle would wait for it
    // forever. The base's teardown comes only when no worker is left that could use the gate or
    // the memos.
    void TearDown() override {
        gate.open();
        browser.find().findAll().cancel();
        settle();
        BrowserTest::TearDown();
    }
    FindAllPane& pane() { return browser.find().findAll().pane(); }
    HWND bar() { return browser.find().findBar().window(); }
    void openFindAll() { browser.command(WM_COMMAND, kCmdBrowserFindAll, 0); }
    // Changing the text is enough to start the search over all memos; no button is pressed.
    void query(const char16_t* text) { SetWindowTextW(GetDlgItem(bar(), kFindTextId), text); }
    // BM_SETCHECK changes the box without telling its parent, so the click notice is sent by hand.
    void checkCase(bool on) {
        SendMessageW(GetDlgItem(bar(), kFindCaseId), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED,
                     0);
        SendMessageW(bar(), WM_COMMAND, MAKEWPARAM(kFindCaseId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(bar(), kFindCaseId)));
    }
    void settle() {
        do {
            pump();
        } while (platform::waitForOtherThreads());
        // Takes what the last worker posted before it ended.
        pump();
    }
    void findAll(const char16_t* text) {
        openFindAll();
        query(text);
        settle();
    }
    // One line a row: name, folder and the matched line, each match in brackets.
    std::string rows() {
        std::string out;
        for (size_t i = 0; i < pane().rowCount(); ++i) {
            const FoundMemo& row = *pane().rowAt(static_cast<int>(i));
            out += marked(row.name, row.nameMatch) + " " + utf8(row.folder);
            // A memo that matches by its name alone has no line, and its row ends after the
            // folder.
            if (row.line) out += " " + marked(row.line->text, row.line->match);
            out += "\n";
        }
        return out;
    }
    // The range is cut in UTF-16 units before the conversion, since its offsets do not count UTF-8
    // bytes. The end is exclusive: "zoo zebra.txt" with 4 to 9 gives "zoo [zebra].txt".
    static std::string marked(const std::u16string& text, std::optional<TextRange> match) {
        if (!match) return utf8(text);
        auto s = static_cast<size_t>(match->start), e = static_cast<size_t>(match->end);
        return utf8(text.substr(0, s)) + "[" + utf8(text.substr(s, e - s)) + "]" +
               utf8(text.substr(e));
    }
    // Find across memos from the tree's start, run to its end.
    void findAcross(const char16_t* text) {
        browser.command(WM_COMMAND, kCmdBrowserFind, 0);
        query(text);
        browser.find().findNext();
        settle();
    }
    std::u16string status() {
        WCHAR text[128] = {};
        GetWindowTextW(GetDlgItem(browser.window(), FindAllPane::kStatusId), text, 128);
        return text;
    }
    // What the list control answers for a row, where rows() reads the pane's own data.
    std::u16string itemText(int index) {
        WCHAR text[260] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 260;
        SendMessageW(pane().list(), LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // The window's own WS_VISIBLE bit, which IsWindowVisible does not tell apart from a hidden
    // parent.
    static LONG_PTR styleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }
    // Shut at the start, and in use only where a test passes it to setReader.
    GateReader gate;
};

TEST_F(FindAllTest, NamesFirstThenTextEachInTreeOrder) {
    writeMemo("b/zebra notes.txt", "nothing here\r\n");
    writeMemo("a/later.txt", "first line\r\n  the zebra runs\r\nzebra again\r\n");
    writeMemo("a/zoo zebra.txt", "");
    writeMemo("c.txt", "no\r\n");
    writeMemo("d.txt", "ZEBRA\r\n");
    start();
    findAll(u"zebra");
    // Folder a comes before b, so "zoo zebra" leads the names. later.txt has two matching lines
    // but gets one row, with the first of them and without its leading blanks.
    EXPECT_EQ(rows(),
              "zoo [zebra].txt \\a\n"
              "[zebra] notes.txt \\b\n"
              "later.txt \\a the [zebra] runs\n"
              "d.txt \\ [ZEBRA]\n");
    EXPECT_EQ(itemText(0), u"zoo zebra.txt");
    EXPECT_EQ(status(), u"메모 4개를 찾았습니다.");
}

TEST_F(FindAllTest, ANameMatchShowsItsLineToo) {
    writeMemo("zebra.txt", "a\r\nthe zebra\r\n");
    start();
    findAll(u"zebra");
    // One row carries both matches; the memo is not listed again among the text matches.
    EXPECT_EQ(rows(), "[zebra].txt \\ the [zebra]\n");
}

TEST_F(FindAllTest, TheListCoversThePanesAndClosingGivesThemBack) {
    writeMemo("a.txt", "x\r\n");
    start(u"all");
    openFindAll();
    EXPECT_FALSE(IsWindowVisible(browser.folderBrowser().window()));
    EXPECT_FALSE(IsWindowVisible(browser.memoViewer().window()));
    RECT list{}, client{}, barRect{};
    GetWindowRect(pane().list(), &list);
    GetWindowRect(browser.window(), &client);
    GetWindowRect(bar(), &barRect);
    // The list takes the full width of the browser and ends where the bar begins.
    EXPECT_EQ(list.left, client.left);
    EXPECT_EQ(list.right, client.right);
    EXPECT_EQ(list.bottom, barRect.top);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(bar(), kFindCaseId)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(bar(), kFindNextId)));
    browser.find().hideFindBar();
    EXPECT_FALSE(IsWindowVisible(pane().list()));
    EXPECT_TRUE(IsWindowVisible(browser.folderBrowser().window()));
    EXPECT_TRUE(IsWindowVisible(browser.memoViewer().window()));
    // With the bar gone, IsWindowVisible would be false for both controls, so their own style bits
    // show that the bar is back to its Find form.
    EXPECT_FALSE(styleOf(GetDlgItem(bar(), kFindCaseId)) & WS_VISIBLE);
    EXPECT_TRUE(styleOf(GetDlgItem(bar(), kFindNextId)) & WS_VISIBLE);
}

TEST_F(FindAllTest, TheCaseBoxDecides) {
    writeMemo("a.txt", "Apple\r\n");
    writeMemo("b.txt", "apple\r\n");
    start();
    findAll(u"apple");
    EXPECT_EQ(rows(), "a.txt \\ [Apple]\nb.txt \\ [apple]\n");
    // The click alone searches again with the query that is already in the bar.
    checkCase(true);
    settle();
    EXPECT_EQ(rows(), "b.txt \\ [apple]\n");
}

TEST_F(FindAllTest, FormsAndInitialsOverNamesAndTexts) {
    // 한글 decomposed, as another system writes file names.
    const std::string decomposed =
        "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\xE1\x84\x80\xE1\x85\xB3\xE1\x86\xAF";
    writeMemo(decomposed + " name.txt", "");
    writeMemo("text.txt", "about " + decomposed + "\r\n");
    writeMemo("composed.txt", "한국 말\r\n");
    start();
    findAll(u"한글");
    // The brackets enclose the decomposed text as the memo has it, though the query was typed
    // composed.
    EXPECT_EQ(rows(), "[" + decomposed + "] name.txt \\\ntext.txt \\ about [" + decomposed + "]\n");
    query(u"\u1112\u1161\u11AB\u1100\u1173\u11AF");  // the same, typed decomposed
    settle();
    EXPECT_EQ(pane().rowCount(), 2u);
    query(u"ㅎㄱ");
    settle();
    // The two initials fit both 한글 and 한국, so composed.txt joins the list, in its tree place
    // before text.txt.
    EXPECT_EQ(rows(), "[" + decomposed +
                          "] name.txt \\\ncomposed.txt \\ [한국] 말\ntext.txt \\ about [" +
                          decomposed + "]\n");
}

TEST_F(FindAllTest, MemosInEveryEncodingAndTooLargeOnesSaid) {
    writeMemo("cp949.txt", "x \xC7\xD1\xB1\xDB y\r\n");                  // 한글 in code page 949
    // The length is given because the text holds a NUL byte, at which a plain literal would end
    // after four bytes.
    writeMemo("utf16.txt", std::string("\xFF\xFE\x5C\xD5\x00\xAE", 6));  // 한글 in UTF-16 LE
    writeMemo("utf8bom.txt", "\xEF\xBB\xBF\xED\x95\x9C\xEA\xB8\x80");
    // The ten extra bytes alone put the memo over the limit, so the match at its end goes unread
    // and the memo counts only as skipped.
    writeMemo("huge.txt", std::string(MemoStore::kMaxMemoBytes + 10, 'a') + "한글");
    start();
    findAll(u"한글");
    EXPECT_EQ(rows(), "cp949.txt \\ x [한글] y\nutf16.txt \\ [한글]\nutf8bom.txt \\ [한글]\n");
    EXPECT_EQ(status(), u"메모 3개를 찾았습니다. 너무 큰 메모 1개는 건너뛰었습니다.");
}

TEST_F(FindAllTest, AChangedQueryNeverShowsTheOldResults) {
    for (int i = 0; i < 30; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "apple\r\n");
    writeMemo("pear.txt", "a pear\r\n");
    start();
    browser.find().findAll().search().setReader(&gate);
    openFindAll();
    query(u"apple");
    pump();
    EXPECT_TRUE(browser.find().findAll().search().running());
    // No name contains "apple" and every read is held, so the count is still 0.
    EXPECT_EQ(status(), u"찾는 중… 메모 0개");
    // The first query's verdicts are posted and waiting in the queue when the query changes.
    gate.open();
    // At least ten of the 31 memos are read here while the main thread handles no message.
    gate.waitForReads(10);
    query(u"pear");
    settle();
    // A late verdict of the first query would show as a row for one of the m1xx memos.
    EXPECT_EQ(rows(), "[pear].txt \\ a [pear]\n");
    EXPECT_FALSE(browser.find().findAll().search().running());
}

TEST_F(FindAllTest, NamesAreListedBeforeAnyFileIsRead) {
    writeMemo("zebra.txt", "");
    writeMemo("other.txt", "zebra\r\n");
    start();
    browser.find().findAll().search().setReader(&gate);
    openFindAll();
    query(u"zebra");
    pump();
    // Only the name can have matched, as the gate is still shut.
    EXPECT_EQ(rows(), "[zebra].txt \\\n");
    EXPECT_EQ(status(), u"찾는 중… 메모 1개");
    gate.open();
    settle();
    // The empty zebra.txt keeps its row as it was, and the text match is added below it.
    EXPECT_EQ(rows(), "[zebra].txt \\\nother.txt \\ [zebra]\n");
}

TEST_F(FindAllTest, TheListIsMadeAnewWhenTheMemosChange) {
    writeMemo("a.txt", "zebra\r\n");
    writeMemo("b.txt", "nothing\r\n");
    start();
    findAll(u"zebra");
    EXPECT_EQ(rows(), "a.txt \\ [zebra]\n");
    // As many memos as before, one of them under a new name: the names are read again.
    writeMemo("a.txt", "no more\r\n");
    std::filesystem::rename(hostOf("b.txt"), hostOf("zebra.txt"));
    browser.command(WM_COMMAND, kCmdRefresh, 0);
    settle();
    // a.txt has lost its match, and the renamed memo matches by name only, its text still being
    // "nothing". Refresh alone brought this about, as the query was not typed again.
    EXPECT_EQ(rows(), "[zebra].txt \\\n");
}

TEST_F(FindAllTest, AnEmptyQueryListsNothing) {
    writeMemo("a.txt", "zebra\r\n");
    start();
    findAll(u"zebra");
    // Emptying the query clears the rows and the status too, rather than matching every memo or
    // reporting none found.
    query(u"");
    settle();
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(status(), u"");
}

// The other search over memos marks its match in the preview, found by the same rules but
// with case counting, as its bar shows no case box.
TEST_F(FindAllTest, FindAcrossMemosMarksTheMatchInThePreview) {
    writeMemo("a.txt", "one\r\nthe Zebra\r\n");
    writeMemo("b.txt", "one\r\nthe zebra\r\n");
    start();
    findAcross(u"zebra");
    EXPECT_EQ(treeText(), "ROOT\n  a.txt\n  b.txt *\n");
    // "one" and its line end take 5 units and "the " takes 4, so the match starts at 9 and, being
    // 5 long, ends at 14. In a.txt the capital Z rules the memo out.
    EXPECT_EQ(browser.memoViewer().highlightStart(), 9);
    EXPECT_EQ(browser.memoViewer().highlightEnd(), 14);
}

TEST_F(FindAllTest, FindAcrossMemosIgnoresTheForm) {
    writeMemo("a.txt", "x \xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\r\n");  // 한 decomposed
    start();
    findAcross(u"한");
    EXPECT_EQ(treeText(), "ROOT\n  a.txt *\n");
    EXPECT_EQ(browser.memoViewer().highlightStart(), 2);
    // The match covers three units, 2 to 5, because the memo spells the syllable with three
    // letters where the query has one character.
    EXPECT_EQ(browser.memoViewer().highlightEnd(), 5);
}

}  // namespace
}  // namespace browser_testing
