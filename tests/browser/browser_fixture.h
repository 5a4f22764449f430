// A ModeBrowser over a memo root in a temporary device root, in a main window that records
// the memos it is asked to open, with views of what the tree and the list show.
#pragma once

#include <string>
#include <vector>

#include "tests/support/browser_harness.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace browser_testing {

// The nodes that WM_OPENMEMO carried to the main window, in order.
std::vector<MemoNode*>& openedMemos();

class BrowserTest : public testing_support::PlatformTest {
  protected:
    BrowserTest();
    platform::SessionOptions sessionOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the memo root ("a/b.txt"); folders on the way are made.
    void writeMemo(const std::string& relative, const std::string& text = "") const;
    void makeFolder(const std::string& relative) const;
    bool existsOnDisk(const std::string& relative) const;
    std::string hostOf(const std::string& relative) const;

    // Scans the memo root and builds the browser in the layout, shown with the tree focused.
    void start(std::u16string_view layout = u"treePreview");

    // One line per tree item in tree order: two spaces a level, the label, " *" when selected.
    std::string treeText() const;
    // The list's labels in order, " *" after the selected one.
    std::string listText() const;
    HTREEITEM itemNamed(std::u16string_view label) const;
    std::u16string labelOf(HTREEITEM item) const;
    MemoNode* nodeNamed(std::u16string_view name) const;
    // The text the document holds for the preview.
    std::u16string previewText() const;
    // Runs the script while body runs its own loops (a label edit, a message box).
    std::string runDuring(std::string_view script, const std::function<void()>& body);

    std::string root = testing_support::makeTempDir();
    testing_support::DesktopDataIn desktopData{root + "/.desktop-data"};
    testing_support::BrowserHarness harness;
    HINSTANCE instance = harness.instance;
    Settings& settings = harness.settings;
    MemoStore& store = harness.store;
    MemoDocument& document = harness.document;
    ModeBrowser& browser = harness.browser;
    HWND& main = harness.main;
};

}  // namespace browser_testing
