/*
 * Checks that a save cut off by SIGKILL leaves one whole memo in the file. The parent writes the
 * first memo, times a few saves to choose the range of delays, then forks a saving child in each
 * round, kills it and compares the file with both texts. Parent and child share only the file,
 * which carries its content from one round to the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "platform/base/text.h"
#include "store/memo_store.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::readFile;

// A child saves two large memos in turn, forever, until it is killed at a random moment.
TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewMemoEveryTime) {
    testing_support::TempDeviceRoot device;
    device.makeHostFolder("Docs");
    const std::u16string first(30000, u'가');
    const std::u16string second =
        std::u16string(15000, u'x') + u"\r\n" + std::u16string(15000, u'나');
    // The memos differ in size as well as text, 90000 bytes against 60002, so a cut or mixed file
    // equals neither.
    const std::string firstBytes = platform::toUtf8(first), secondBytes = platform::toUtf8(second);
    ASSERT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", first.c_str()), 0);
    const std::string host = device.hostOf("Docs/memo.txt");

    std::random_device seedSource;
    unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill within a few saves' time, however fast this build saves (sanitizers slow it down).
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(MemoStore::writeMemo(u"\\Docs\\memo.txt", first.c_str()), 0);
    auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - started)
                       .count() /
                   3;
    // The longest delay is four saves but at least 4000 microseconds: 2500 per save gives 10000,
    // and 500 gives 4000.
    std::uniform_int_distribution<int> delayMicroseconds(
        0, static_cast<int>(std::max<long long>(4000, 4 * perSave)));
    int sawFirst = 0, sawSecond = 0;
    for (int round = 0; round < 300; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child does not leave this loop, so it cannot run on into the parent's checks.
            // Odd turns save the second memo.
            for (unsigned n = 1;; ++n) {
                MemoStore::writeMemo(u"\\Docs\\memo.txt", (n % 2 ? second : first).c_str());
            }
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // The file is read only once the child is gone, so no save is still running.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::string bytes = readFile(host);
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "round " << round << ": " << bytes.size() << " bytes of something else";
        (bytes == firstBytes ? sawFirst : sawSecond)++;
    }
    // Saves did complete between the kills, so the rounds really interrupted saving.
    EXPECT_GT(sawSecond, 0);
    EXPECT_GT(sawFirst, 0);
}

}  // namespace
