// Pictures of the tree view and the list view with the program's bitmaps on both screens, for
// a person to look at (kept where BRENQUIL_SHOTS names); the test checks that each was made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/api/platform.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/support/platform_test.h"

namespace {

// Runs each test twice: with false on the base session's screen, and with true on a 480 by 640
// screen at 192 dpi. SetUp prepares a parent window and an image list that the tests hand to their
// own control.
class ControlPictureTest : public testing_support::PlatformTest,
                           public ::testing::WithParamInterface<bool> {
  protected:
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = PlatformTest::sessionOptions();
        if (GetParam()) {
            o.width = 480;
            o.height = 640;
            o.dpi = 192;
        }
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        // Has to be done before the bitmaps are loaded below, as they are looked up by id in this
        // table.
        RegisterResourceTable(nullptr, &programResources());
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"PictureParent";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"PictureParent", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // The controls take their size from this, the full width and the upper half, so the same
        // test code fits both screens.
        GetClientRect(parent, &client);
        images = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
        // The order fixes the image numbers the tests use: 0 is the folder and 1 the note pad.
        for (WORD id : {kFolderBitmap, kNotePadBitmap}) {
            HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
            ImageList_Add(images, bitmap, nullptr);
            DeleteObject(bitmap);
        }
    }
    void TearDown() override {
        ImageList_Destroy(images);
        PlatformTest::TearDown();
    }
    // The picture is kept in BRENQUIL_SHOTS when that names a folder; the temporary one goes.
    void shoot(const std::string& name) {
        std::string folder = testing_support::makeTempDir();
        // The size in the name keeps the two runs apart: "tree" gives tree-240x320.png and
        // tree-480x640.png, so neither overwrites the other in the kept folder.
        std::string file = name + (GetParam() ? "-480x640.png" : "-240x320.png");
        runScript("shot " + folder + "/" + file + "\n");
        std::string png = testing_support::readFile(folder + "/" + file);
        // Only shows that a picture of some substance was written; what it looks like is left to
        // the person viewing it.
        EXPECT_GT(png.size(), 1000u);
        if (const char* keep = getenv("BRENQUIL_SHOTS")) {
            // The named folder must already exist, since copy_file does not create it and throws
            // on failure. Pictures from an earlier run are replaced.
            std::filesystem::copy_file(folder + "/" + file, std::string(keep) + "/" + file,
                                       std::filesystem::copy_options::overwrite_existing);
            std::cout << "screenshot: " << keep << "/" << file << "\n";
        }
        std::filesystem::remove_all(folder);
    }
    HWND parent = nullptr;
    RECT client{};
    HIMAGELIST images = nullptr;
};

// Adds an item as the last child of the given one and returns its handle, which can serve as the
// parent for further items. The list has no sort order here, so items stay in the order they are
// added.
HTREEITEM add(HWND tree, HTREEITEM under, const char16_t* text, int image) {
    TVINSERTSTRUCTW in{};
    in.hParent = under;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.item.pszText = const_cast<LPWSTR>(text);
    in.item.iImage = image;
    // Given the same image as the normal state, so an item keeps its picture while it is selected.
    in.item.iSelectedImage = image;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

TEST_P(ControlPictureTest, TreeView) {
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, u"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                    TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                0, 0, client.right, client.bottom / 2, parent,
                                reinterpret_cast<HMENU>(503), nullptr, nullptr);
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    HTREEITEM root = add(tree, TVI_ROOT, u"ROOT", 0);
    HTREEITEM work = add(tree, root, u"업무 Work", 0);
    add(tree, work, u"회의록.txt", 1);
    HTREEITEM plans = add(tree, work, u"Plans", 0);
    add(tree, plans, u"2010.txt", 1);
    add(tree, root, u"Diary", 0);
    for (const char16_t* name : {u"Welcome.txt", u"장보기 목록.txt", u"Ideas.bq", u"todo.txt",
                                 u"books.txt", u"recipes.txt"})
        add(tree, root, name, 1);
    // Expanded only now that the children exist, because an item without children has nothing to
    // open. Plans is left closed, so the picture shows an open and a closed folder side by side.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(work));
    // The next sibling of the Work folder is Diary, so that is the item selected for the picture.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                       reinterpret_cast<LPARAM>(work))));
    SetFocus(tree);
    shoot("tree");
}

TEST_P(ControlPictureTest, ListView) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                    LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_EDITLABELS |
                                    LVS_NOCOLUMNHEADER,
                                0, 0, client.right, client.bottom / 2, parent,
                                reinterpret_cast<HMENU>(504), nullptr, nullptr);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iImage = 1;
    // The same record serves for each insert with only the text changed; the position left at 0
    // does not matter, because the list sorts its items.
    for (const char16_t* name : {u"Welcome.txt", u"장보기 목록.txt", u"Ideas.bq", u"todo.txt",
                                 u"books.txt", u"recipes.txt", u"meeting.txt", u"notes.txt",
                                 u"plan.txt", u"travel.txt", u"가계부.txt", u"movies.txt"}) {
        item.pszText = const_cast<LPWSTR>(name);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    LVITEMW state{};
    // The state and its mask are the same bits: both are switched on and no other state is
    // touched.
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
    // Taken before the list is given the focus; LVS_SHOWSELALWAYS keeps the selection visible in
    // that state.
    shoot("list");
    SetFocus(list);
    // Opens the edit on item 3, next to the selected item 2, and the second picture is taken while
    // it is still open.
    SendMessageW(list, LVM_EDITLABELW, 3, 0);
    shoot("list-editing");
}

// Without this line the parameterised tests above would have no values to run with.
INSTANTIATE_TEST_SUITE_P(BothScreens, ControlPictureTest, ::testing::Values(false, true));

}  // namespace
