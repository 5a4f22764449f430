// Drafts kept apart from the memos: written whole, offered back when newer than their memo or
// when the memo is gone, removed once the memo is saved.
#include "store/draft_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::TempDeviceRoot;

constexpr char16_t kFolder[] = u"\\Program Files\\Brenquil\\Drafts";

// Moves a host file's modification time by seconds, so that which is newer does not hang on
// how fast the test runs.
void age(const std::string& host, int seconds) {
    struct stat st {};
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    timespec times[2] = {{st.st_mtime + seconds, 0}, {st.st_mtime + seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
}

class DraftStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.makeHostFolder("Program Files/Brenquil");
        device.makeHostFolder("My Documents");
    }
    std::string draftHostFile() const {
        for (const auto& e :
             std::filesystem::directory_iterator(device.hostOf("Program Files/Brenquil/Drafts")))
            return e.path().string();
        return "";
    }
    TempDeviceRoot device;
    DraftStore drafts{kFolder};
};

TEST_F(DraftStoreTest, ADraftNewerThanItsMemoIsOfferedAndASaveRemovesIt) {
    device.writeHostFile("My Documents/a.txt", "saved text");
    ASSERT_TRUE(drafts.write(u"\\My Documents\\a.txt", u"typed 한글\nmore"));
    age(device.hostOf("My Documents/a.txt"), -10);
    std::vector<DraftStore::Draft> offered = drafts.toOffer();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].memoPath, u"\\My Documents\\a.txt");
    EXPECT_EQ(offered[0].text, u"typed 한글\nmore");
    EXPECT_FALSE(offered[0].memoGone);
    EXPECT_EQ(testing_support::readFile(device.hostOf("My Documents/a.txt")), "saved text");
    // The memo saved since is newer: nothing to offer.
    age(device.hostOf("My Documents/a.txt"), 20);
    EXPECT_TRUE(drafts.toOffer().empty());
    EXPECT_TRUE(drafts.remove(u"\\My Documents\\a.txt"));
    EXPECT_EQ(draftHostFile(), "");
    EXPECT_TRUE(drafts.remove(u"\\My Documents\\a.txt")) << "nothing left to remove is fine";
}

TEST_F(DraftStoreTest, ADraftWhoseMemoIsGoneOrNeverSavedIsOfferedAsNew) {
    ASSERT_TRUE(drafts.write(u"\\My Documents\\gone.txt", u"kept"));
    ASSERT_TRUE(drafts.write(u"", u"never saved"));
    std::vector<DraftStore::Draft> offered = drafts.toOffer();
    ASSERT_EQ(offered.size(), 2u);
    for (const DraftStore::Draft& d : offered) {
        if (d.memoPath.empty()) {
            EXPECT_EQ(d.text, u"never saved");
        } else {
            EXPECT_TRUE(d.memoGone);
            EXPECT_EQ(d.text, u"kept");
        }
    }
}

TEST_F(DraftStoreTest, ASecondDraftReplacesTheFirstAndForeignFilesAreNotDrafts) {
    ASSERT_TRUE(drafts.write(u"\\My Documents\\gone.txt", u"one"));
    ASSERT_TRUE(drafts.write(u"\\My Documents\\gone.txt", u"two"));
    device.writeHostFile("Program Files/Brenquil/Drafts/x.draft", "not a draft");
    std::vector<DraftStore::Draft> offered = drafts.toOffer();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].text, u"two");
}

}  // namespace
