// The device that a first start provisions: the welcome memo shows the markup as the parser
// reads it.
#include "app/provisioning.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "config/utf8.h"
#include "tests/support/platform_test.h"
#include "tests/wiki/run_view.h"
#include "wiki/memo_document.h"

namespace {

// Runs provisionDevice on a temporary host folder that serves as the device's storage, then
// inspects the files it leaves there. The fixture names the folder as deviceRoot in the session
// options, so a device path such as My Documents can be read and written with ordinary host file
// calls. One test parses the welcome memo and collects what its runs show; the others arrange the
// folder beforehand, to make a write fail or to have files in place already, and look at stderr
// and the files afterwards.
class ProvisioningTest : public testing_support::PlatformTest {
  protected:
    platform::SessionOptions sessionOptions() const override {
        auto o = PlatformTest::sessionOptions();
        o.deviceRoot = root;
        return o;
    }
    void TearDown() override {
        PlatformTest::TearDown();
        // The folder goes last, so that whatever the base class does at the end of the session
        // still finds it.
        std::filesystem::remove_all(root);
    }
    // A file that cannot be opened gives no bytes, which the test catches by asserting that the
    // text is not empty.
    std::u16string welcomeMemo() const {
        std::ifstream in(root + "/My Documents/Welcome to Brenquil.txt", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return config::utf16Of(bytes.str());
    }

    std::string root = testing_support::makeTempDir();
};

TEST_F(ProvisioningTest, TheWelcomeMemoShowsEveryMarkupFeature) {
    provisionDevice();
    std::u16string text = welcomeMemo();
    ASSERT_FALSE(text.empty());
    MemoDocument doc;
    doc.setText(text.c_str());
    doc.parse();
    std::set<int> headingLevels;
    std::set<std::pair<int, int>> listLevels;  // kind, level
    std::set<std::pair<int, std::u16string>> styled;
    bool korean = false;
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get()) {
        std::u16string shown = wiki_testing::displayed(doc, r);
        if (r->kind == Heading) headingLevels.insert(r->level);
        if (r->kind == BulletItem || r->kind == NumberedItem)
            listLevels.insert({r->kind, r->level});
        // The key is the full set of attribute bits, so a run that is both bold and italic counts
        // for neither one alone. The lookups below also need the run's displayed text to be
        // exactly the word.
        if (r->flags & kAttributeBits) styled.insert({r->flags & kAttributeBits, shown});
        // The range covers the precomposed Hangul syllables of Unicode.
        for (char16_t c : shown) korean = korean || (c >= 0xAC00 && c <= 0xD7A3);
    }
    // Heading levels must match exactly, 1 to 5 and no other. The list check asks only that levels
    // 1 and 2 occur, so deeper lists may be added to the memo.
    EXPECT_EQ(headingLevels, (std::set<int>{1, 2, 3, 4, 5}));
    for (int kind : {int{BulletItem}, int{NumberedItem}}) {
        EXPECT_TRUE(listLevels.count({kind, 1})) << kind;
        EXPECT_TRUE(listLevels.count({kind, 2})) << kind;
    }
    for (const auto& [flag, word] : {std::pair<int, std::u16string>{Bold, u"bold"},
                                     {Italic, u"italic"},
                                     {Underline, u"underline"},
                                     {StrikeOut, u"strike-out"}}) {
        EXPECT_TRUE(styled.count({flag, word})) << platform::toUtf8(word);
    }
    EXPECT_TRUE(korean);
}

}  // namespace

namespace {

class ProvisioningFailureTest : public ProvisioningTest {};

// The registry value marks a provisioned device once provisioning has tried, whatever it could
// write: a later start never writes the welcome memo again over the user's edits.
TEST_F(ProvisioningFailureTest, AStartWhoseFilesFailStillMarksTheDeviceAndSaysWhat) {
    // A plain file under the folder's name makes it impossible to create the memo below it, while
    // the other files can still be written.
    std::ofstream(root + "/My Documents") << "a file where the memo folder belongs";
    testing::internal::CaptureStderr();
    provisionDevice();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Welcome to Brenquil.txt"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(root + "/.registry"));
    EXPECT_TRUE(std::filesystem::exists(root + "/Program Files/Brenquil/Brenquil.ini"));
}

TEST_F(ProvisioningTest, WhatIsThereAlreadyIsNeverReplaced) {
    std::filesystem::create_directories(root + "/Program Files/Brenquil");
    std::filesystem::create_directories(root + "/My Documents");
    const std::string ini = "[Font]\nh1.size = 20\n", memo = "the user's own words";
    std::ofstream(root + "/Program Files/Brenquil/Brenquil.ini") << ini;
    std::ofstream(root + "/My Documents/Welcome to Brenquil.txt") << memo;
    testing::internal::CaptureStderr();
    provisionDevice();
    // Finding a file in place is not a failure, so nothing may be reported.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing_support::readFile(root + "/Program Files/Brenquil/Brenquil.ini"), ini);
    EXPECT_EQ(testing_support::readFile(root + "/My Documents/Welcome to Brenquil.txt"), memo);
    // Keeping the user's files does not stop the registry from being written.
    EXPECT_NE(testing_support::readFile(root + "/.registry").find("InstallDir"), std::string::npos);
}

}  // namespace
