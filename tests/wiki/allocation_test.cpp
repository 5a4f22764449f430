// A run that cannot be allocated ends the parse there, with a sound chain.
#include <gtest/gtest.h>

#include <new>

#include "tests/support/run_chain_check.h"
#include "wiki/memo_document.h"

namespace {
int nothrowBudget = -1;  // allocations left to the nothrow forms; -1 for no limit
}  // namespace

// The nothrow form fails once the budget is spent; the memory comes from the ordinary form,
// so that the ordinary delete frees it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (nothrowBudget == 0) return nullptr;
    if (nothrowBudget > 0) --nothrowBudget;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

int runCount(const MemoDocument& doc) {
    int n = 0;
    for (const TextRun* r = doc.firstRun.get(); r; r = r->next.get()) ++n;
    return n;
}

TEST(RunAllocation, AFailedRunEndsTheParseWithASoundChain) {
    const char16_t* text = u"= head =\r\na **b //c// d** e\r\n* item __u__\r\n# n\r\n--s-- end";
    MemoDocument doc;
    doc.setText(text);
    doc.parse();
    const int full = runCount(doc);
    ASSERT_GT(full, 10);
    int previous = 0;
    for (int budget = 0; budget <= full; ++budget) {
        SCOPED_TRACE(budget);
        nothrowBudget = budget;
        doc.parse();
        nothrowBudget = -1;
        EXPECT_EQ(testing_support::checkChain(doc), budget == 0 ? "no runs for a text" : "");
        int made = runCount(doc);
        EXPECT_LE(made, budget);
        EXPECT_GE(made, previous);
        previous = made;
    }
    EXPECT_EQ(previous, full);
}

}  // namespace
