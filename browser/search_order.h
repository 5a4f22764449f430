// The order in which the browser searches the memos: the tree's order with every folder
// expanded (depth first, a folder before what it holds, siblings in their order).
#pragma once

#include <vector>

#include "store/memo_node.h"

// The node after node in that order, or none after the last; the node before it likewise.
MemoNode* nodeAfter(MemoNode* node);
MemoNode* nodeBefore(MemoNode* node);

// The memos (nodes that are not folders) that follow from in the search's direction, nearest
// first; with no from, every memo below root from that direction's end.
std::vector<MemoNode*> memosFrom(MemoNode* root, MemoNode* from, bool forward);

// Where a search stands: the memos of the sweep under way and how far the results have come.
// The results arrive in any order; they are taken in the sweep's order. The first sweep runs
// from the selection to the end; the wrap question starts a second over the whole tree.
class SearchSweep {
  public:
    enum class Outcome { Waiting, Found, EndReached };

    SearchSweep(MemoNode* root, MemoNode* from, bool forward);

    const std::vector<MemoNode*>& memos() const { return memos_; }
    // Takes the result of the memo at index (a candidate is one whose bytes may hold the text).
    void setResult(size_t index, bool candidate);
    // Goes on in order through the results that are in: stops at the next candidate (the
    // caller confirms it and calls rejectCandidate when the memo does not hold the text), at
    // the end, or at a result that is not in yet.
    Outcome advance();
    MemoNode* candidate() const { return memos_[next_]; }
    void rejectCandidate() { ++next_; }
    size_t done() const { return next_; }
    // The second sweep: from the other end over every memo. False when the first was that.
    bool wrap();
    bool wrapped() const { return wrapped_; }

  private:
    enum class Result : unsigned char { Pending, No, Candidate };
    MemoNode* root_;
    bool forward_;
    bool wrapped_ = false;
    bool wasWhole_;
    std::vector<MemoNode*> memos_;
    std::vector<Result> results_;
    size_t next_ = 0;
};
