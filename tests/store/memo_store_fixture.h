// A memo root "\My Documents" in a temporary device root, a store over it, and checks of the
// tree's shape and invariants.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/memo_store.h"
#include "store/open_memo.h"
#include "store/pattern_expander.h"
#include "tests/support/temp_device_root.h"

namespace store_testing {

// 14:05:09 on Thursday 26 November 2009.
SYSTEMTIME thursday();

// The tree as text, one node a line: two spaces a level, folders end in '/', templates in
// " (template)". The root's line is left out.
std::string treeText(const MemoNode* root);

// The sibling links, parents, depths and paths of every node; with sorted, the order too.
void expectConsistent(const MemoNode* folder, bool sorted = true);

class MemoStoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Initialises the store over "\My Documents" (made first) with the two patterns.
    void start(std::u16string_view folderPattern = u"New folder",
               std::u16string_view filePattern = u"New file");
    MemoNode* childNamed(const MemoNode* folder, std::u16string_view name) const;
    std::string memo(std::string_view relative) const {
        return "My Documents/" + std::string(relative);
    }

    testing_support::TempDeviceRoot device;
    PatternExpander expander{[](SYSTEMTIME* t) { *t = thursday(); }};
    OpenMemo open;
    MemoStore store;
};

}  // namespace store_testing
