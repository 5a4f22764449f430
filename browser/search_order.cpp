/*
 * Flattens the node tree into a list of memos by following its links, then steps a sweep through
 * that list. Results land by index in an array parallel to the list, while one position moves past
 * rejected memos and stays put on a pending result or a candidate. After Found, advance reports
 * the same memo again until rejectCandidate is called.
 */
#include "browser/search_order.h"

namespace {
MemoNode* lastBelow(MemoNode* node) {
    while (node->child) {
        node = node->child.get();
        while (node->next) node = node->next.get();
    }
    return node;
}
}  // namespace

MemoNode* nodeAfter(MemoNode* node) {
    if (!node) return nullptr;
    if (node->child) return node->child.get();
    // An ancestor came before its contents, so the climb looks only for its next sibling.
    for (; node; node = node->parent) {
        if (node->next) return node->next.get();
    }
    return nullptr;
}

MemoNode* nodeBefore(MemoNode* node) {
    if (!node) return nullptr;
    if (node->prev) return lastBelow(node->prev);
    return node->parent;
}

std::vector<MemoNode*> memosFrom(MemoNode* root, MemoNode* from, bool forward) {
    std::vector<MemoNode*> memos;
    if (!root) return memos;
    MemoNode* node = from ? from : (forward ? root : lastBelow(root));
    // The starting node is left out: with siblings a, b, c, starting at b gives c forward and a
    // backward.
    if (from) node = forward ? nodeAfter(node) : nodeBefore(node);
    // A backward walk ends at the root; a forward one at the root's last descendant.
    MemoNode* last = forward ? lastBelow(root) : root;
    for (; node; node = forward ? nodeAfter(node) : nodeBefore(node)) {
        if (!node->isFolder()) memos.push_back(node);
        if (node == last) break;
    }
    return memos;
}

SearchSweep::SearchSweep(MemoNode* root, MemoNode* from, bool forward)
    : root_(root),
      forward_(forward),
      wasWhole_(!from || (forward && from == root)),
      memos_(memosFrom(root, from, forward)),
      results_(memos_.size(), Result::Pending) {}

void SearchSweep::setResult(size_t index, bool candidate) {
    if (index < results_.size()) results_[index] = candidate ? Result::Candidate : Result::No;
}

SearchSweep::Outcome SearchSweep::advance() {
    while (next_ < memos_.size()) {
        if (results_[next_] == Result::Pending) return Outcome::Waiting;
        if (results_[next_] == Result::Candidate) return Outcome::Found;
        ++next_;
    }
    return Outcome::EndReached;
}

bool SearchSweep::wrap() {
    // A forward sweep from the root counts as whole too, since it passes over the root alone.
    if (wrapped_ || wasWhole_) return false;
    wrapped_ = true;
    memos_ = memosFrom(root_, nullptr, forward_);
    results_.assign(memos_.size(), Result::Pending);
    next_ = 0;
    return true;
}
