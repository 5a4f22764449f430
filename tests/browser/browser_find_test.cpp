// The browser's search in-process, with a reader held back so that a search stays running:
// its progress in the bar after 100 ms, Cancel stopping it and keeping the bar, the program
// answering meanwhile; and the found memo's preview scrolled to the match.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "browser/mode_browser.h"
#include "platform/base/clock.h"
#include "platform/core/message_queue.h"
#include "resources/resource_ids.h"
#include "tests/browser/browser_fixture.h"

namespace browser_testing {
namespace {

// Lets the first `open` reads through and holds the rest until released.
class HeldBackReader : public MemoBytesReader {
  public:
    explicit HeldBackReader(int open) : open_(open), device_(deviceMemoReader(u"\\")) {}
    std::optional<std::string_view> read(const std::u16string& path) override {
        std::unique_lock<std::mutex> hold(lock_);
        ++started_;
        changed_.notify_all();
        changed_.wait(hold, [this] { return released_ || started_ <= open_; });
        return device_->read(path);
    }
    // Every worker is held in a read: the ones let through are judged, and none is between
    // its check for a stop and its read.
    void waitForEveryWorker() {
        waitForStarted(open_ + static_cast<int>(ReadAhead::workerCount()));
    }
    void waitForStarted(int n) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return started_ >= n; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock_);
        released_ = true;
        changed_.notify_all();
    }
    int started() {
        std::lock_guard<std::mutex> hold(lock_);
        return started_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    int open_;
    int started_ = 0;
    bool released_ = false;
    std::unique_ptr<MemoBytesReader> device_;
};

class BrowserFindTest : public BrowserTest {
  protected:
    // Whatever failed, no worker is left holding the reader when it goes.
    void TearDown() override {
        if (reader) reader->release();
        browser.find().memoSearch().cancel();
        settle();
        BrowserTest::TearDown();
    }
    HeldBackReader& holdBack(int open) {
        reader = std::make_unique<HeldBackReader>(open);
        browser.find().memoSearch().setReader(reader.get());
        return *reader;
    }
    void find(const char16_t* text) {
        browser.command(WM_COMMAND, kCmdBrowserFind, 0);
        SetWindowTextW(GetDlgItem(browser.find().findBar().window(), kFindTextId), text);
        browser.find().findNext();
    }
    // Runs the queue until no worker is left.
    void settle() {
        do {
            pump();
        } while (platform::waitForOtherThreads());
        pump();
    }
    std::unique_ptr<HeldBackReader> reader;
    HWND progress() const { return GetDlgItem(browser.find().findBar().window(), kFindProgressId); }
    std::u16string progressText() const {
        WCHAR text[32] = {};
        GetWindowTextW(progress(), text, 32);
        return text;
    }
};

TEST_F(BrowserFindTest, ALongSearchShowsItsProgressAndCancelStopsItKeepingTheBar) {
    constexpr int kMemos = 40;
    for (int i = 0; i < kMemos; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "text");
    start();
    HeldBackReader& reader = holdBack(5);
    find(u"zebra");
    reader.waitForEveryWorker();
    pump();
    ASSERT_TRUE(browser.find().memoSearch().running());
    EXPECT_TRUE(!progress() || !IsWindowVisible(progress())) << "not before 100 ms";
    // The program answers meanwhile: the tree takes a key.
    HTREEITEM before = browser.folderBrowser().selectedItem();
    SendMessageW(browser.folderBrowser().window(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_NE(browser.folderBrowser().selectedItem(), before);
    platform::deviceClock().advanceTo(platform::deviceClock().nowMs() + 100);
    pump();
    ASSERT_NE(progress(), nullptr);
    EXPECT_TRUE(IsWindowVisible(progress()));
    // The count says what it counts: memos looked at, not matches.
    EXPECT_EQ(progressText(), u"메모 5/40");
    // Cancel stops the search and keeps the bar; the workers end after the read they are in.
    browser.find().hideFindBar();
    EXPECT_FALSE(browser.find().memoSearch().running());
    EXPECT_TRUE(browser.find().findBar().shown());
    EXPECT_FALSE(IsWindowVisible(progress()));
    int started = reader.started();
    reader.release();
    settle();
    EXPECT_EQ(reader.started(), started) << "no memo is read after Cancel";
    EXPECT_LT(started, kMemos);
    // Without a search, Cancel hides the bar.
    browser.find().hideFindBar();
    EXPECT_FALSE(browser.find().findBar().shown());
}

// Refresh frees the nodes the search holds: it stops the search first.
TEST_F(BrowserFindTest, RefreshStopsARunningSearch) {
    for (int i = 0; i < 20; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "text");
    writeMemo("z.txt", "zebra");
    start();
    HeldBackReader& reader = holdBack(3);
    find(u"zebra");
    reader.waitForStarted(4);
    ASSERT_TRUE(browser.find().memoSearch().running());
    browser.command(WM_COMMAND, kCmdRefresh, 0);
    EXPECT_FALSE(browser.find().memoSearch().running());
    reader.release();
    settle();
    EXPECT_EQ(treeText().substr(0, 7), "ROOT *\n");
}

// The find commands leave a running search going; every other command, one that does nothing
// and an id the browser does not know among them, stops it, as it may change the tree. The
// desktop's Ctrl+F (the editor's Find id) is the browser's Find, and Ctrl+W, which has nothing
// to close here, is taken and leaves the search too: before, both stopped it as unknown ids.
TEST_F(BrowserFindTest, OnlyTheFindCommandsLeaveARunningSearchGoing) {
    const struct {
        const char* what;
        int id;
        bool keeps;
        int result;
    } cases[] = {
        {"Find", kCmdBrowserFind, true, 0},
        {"Ctrl+F", kCmdFind, true, 0},
        {"Ctrl+W", kCmdClose, true, 0},
        {"Copy, which does nothing", kCmdBrowserCopy, false, 0},
        {"Unlisted, which does nothing", kCmdBrowserUnlisted, false, 0},
        {"an unknown id", 1, false, -1},
    };
    for (int i = 0; i < 20; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "text");
    start();
    for (const auto& c : cases) {
        HeldBackReader& reader = holdBack(3);
        find(u"zebra");
        reader.waitForEveryWorker();
        ASSERT_TRUE(browser.find().memoSearch().running()) << c.what;
        EXPECT_EQ(browser.command(WM_COMMAND, static_cast<WPARAM>(c.id), 0), c.result) << c.what;
        EXPECT_EQ(browser.find().memoSearch().running(), c.keeps) << c.what;
        browser.find().memoSearch().cancel();
        reader.release();
        settle();
    }
}

// Closing the window ends the program: a search that runs then stops with its bar, so that no
// worker still reads memos while the program's objects are destroyed at exit.
TEST_F(BrowserFindTest, ClosingTheWindowStopsARunningSearch) {
    for (int i = 0; i < 20; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "text");
    start();
    HeldBackReader& reader = holdBack(3);
    find(u"zebra");
    reader.waitForEveryWorker();
    ASSERT_TRUE(browser.find().memoSearch().running());
    DestroyWindow(main);
    EXPECT_FALSE(browser.find().memoSearch().running());
    int started = reader.started();
    reader.release();
    settle();
    EXPECT_EQ(reader.started(), started) << "no memo is read after the window went";
}

TEST_F(BrowserFindTest, TheFoundMemoIsPreviewedWithItsMatchInView) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    writeMemo("long.txt", text + "the zebra\r\n" + text);
    writeMemo("other.txt", "nothing\r\n");
    start();
    find(u"zebra");
    settle();
    EXPECT_EQ(treeText(), "ROOT\n  long.txt *\n  other.txt\n");
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(browser.memoViewer().window(), SB_VERT, &si);
    EXPECT_GT(si.nPos, 0);
    EXPECT_LT(si.nPos, si.nMax);
}

// What follows a NUL is found, in the preview that shows the NUL as U+FFFD.
TEST_F(BrowserFindTest, TextAfterANulIsFound) {
    writeMemo("a.txt", std::string("ab\0the zebra\r\n", 14));
    writeMemo("b.txt", "the zebra\r\n");
    start();
    find(u"zebra");
    settle();
    EXPECT_EQ(treeText(), "ROOT\n  a.txt *\n  b.txt\n");
    EXPECT_EQ(previewText(), u"ab\uFFFDthe zebra\r\n");
}

// The count of memos looked at goes before the wrap question: left under it, "40/40" read as
// the number of matches found.
TEST_F(BrowserFindTest, TheCountGoesBeforeTheWrapQuestion) {
    for (int i = 0; i < 40; ++i) writeMemo("m" + std::to_string(100 + i) + ".txt", "text");
    start();
    HeldBackReader& reader = holdBack(5);
    find(u"zebra");
    reader.waitForEveryWorker();
    platform::deviceClock().advanceTo(platform::deviceClock().nowMs() + 100);
    pump();
    ASSERT_TRUE(IsWindowVisible(progress()));
    std::string shown = runDuring("dump\nkey Escape\n", [&] {
        reader.release();
        settle();
    });
    EXPECT_NE(shown.find("\"text\":\"Search\""), std::string::npos) << "the question was asked";
    std::string count;
    for (size_t at = shown.find("\"id\":1012,"); at != std::string::npos;
         at = shown.find("\"id\":1012,", at + 1))
        count = shown.substr(at, shown.find('\n', at) - at);
    EXPECT_NE(count.find("\"visible\":false"), std::string::npos) << count;
}

}  // namespace
}  // namespace browser_testing
