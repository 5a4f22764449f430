/*
 * Checks how a MemoStore starts from a settings file instead of patterns passed in directly. Each
 * test writes an ini file into its own temporary device root, loads it into Settings and hands
 * that to init(), then looks at the resulting root path, patterns and tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/settings.h"
#include "tests/store/memo_store_fixture.h"

namespace {

using store_testing::treeText;

TEST(MemoStoreSettings, InitTakesTheRootAndThePatternsFromTheSettings) {
    testing_support::TempDeviceRoot device;
    // The root folder is not made beforehand, so init() has to provide \Notes\Mine for the
    // creations below to succeed.
    device.writeHostFile("Brenquil.ini",
                         "[Directory]\n"
                         "directory.defaultDir = \\Notes\\Mine\n"
                         "[Filename]\n"
                         "dirname.pattern = [YYYY] box\n"
                         "filename.pattern = [FOLDER] [DD]\n");
    Settings settings;
    ASSERT_TRUE(settings.load(u"\\Brenquil.ini"));
    PatternExpander expander([](SYSTEMTIME* t) { *t = store_testing::thursday(); });
    MemoStore store;
    store.init(settings, expander);
    EXPECT_EQ(std::u16string(store.rootPath), u"\\Notes\\Mine");
    EXPECT_EQ(std::u16string(store.folderPattern), u"[YYYY] box");
    EXPECT_EQ(std::u16string(store.filePattern), u"[FOLDER] [DD]");
    ASSERT_NE(store.root, nullptr);
    MemoNode* folder = store.createFolder(store.root);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(store.createFile(folder), nullptr);
    // The folder pattern gives "2009 box"; the file made in it takes that name for [FOLDER] and 26
    // for [DD].
    EXPECT_EQ(treeText(store.root), "2009 box/\n  2009 box 26.txt\n");
}

TEST(MemoStoreSettings, TheDefaultsGiveMyDocumentsAndTheDefaultNames) {
    testing_support::TempDeviceRoot device;
    device.writeHostFile("Brenquil.ini", "");
    Settings settings;
    ASSERT_TRUE(settings.load(u"\\Brenquil.ini"));
    // The real clock will do here, as the default names hold no date.
    PatternExpander expander;
    MemoStore store;
    store.init(settings, expander);
    EXPECT_EQ(store.root->path(), u"\\My Documents");
    ASSERT_NE(store.createFolder(store.root), nullptr);
    ASSERT_NE(store.createFile(store.root), nullptr);
    EXPECT_EQ(treeText(store.root), "New folder/\nNew file.txt\n");
}

// Starts a store over a memo root of that value; gives what it said on stderr.
std::string startWithRoot(MemoStore& store, const testing_support::TempDeviceRoot& device,
                          const std::string& value) {
    device.writeHostFile("Brenquil.ini", "[Directory]\ndirectory.defaultDir = " + value + "\n");
    Settings settings;
    // ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(settings.load(u"\\Brenquil.ini"));
    PatternExpander expander;
    // Capturing starts just before init() and must be ended by GetCapturedStderr(), since only one
    // capture can be active at a time.
    testing::internal::CaptureStderr();
    store.init(settings, expander);
    return testing::internal::GetCapturedStderr();
}

TEST(MemoStoreSettings, AMemoRootLongerThanAPathIsNotCutIntoAnotherFolder) {
    testing_support::TempDeviceRoot device;
    device.makeHostFolder("My Documents");
    device.writeHostFile("My Documents/kept.txt", "memo");
    const std::string whole(255, 'r');
    MemoStore longer;
    // The root is 1 + 255 + 1 = 257 characters, one too many. Cut to 256 it would name the folder
    // of 255 r's, a different one, so the store must fall back to \My Documents and say so.
    std::string said = startWithRoot(longer, device, "\\" + whole + "s");
    EXPECT_EQ(std::u16string(longer.rootPath), u"\\My Documents");
    EXPECT_NE(said.find("My Documents"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(device.hostOf(whole))) << "no folder of the cut name";
    EXPECT_EQ(treeText(longer.root), "kept.txt\n");

    MemoStore fits;
    // One character less, 256 in all, fits: the root is used as given, its folder is made and
    // nothing is reported.
    EXPECT_EQ(startWithRoot(fits, device, "\\" + whole), "");
    EXPECT_EQ(std::u16string(fits.rootPath), u"\\" + std::u16string(255, u'r'));
    EXPECT_TRUE(std::filesystem::is_directory(device.hostOf(whole)));
}

}  // namespace
