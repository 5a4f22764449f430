// At start, the drafts that outlived a session are offered back, one question each, and wait
// (posted deferred) while another question is open.
#pragma once

#include <string>
#include <string_view>

#include "store/draft_store.h"

struct MemoNode;

namespace draft_offer {

// The question naming the memo, and saying when it comes back as a new memo.
std::u16string questionOf(const DraftStore::Draft& draft);
// The node of the memo at path below folder; none when the tree holds no such memo.
MemoNode* memoAt(MemoNode* folder, std::u16string_view path);

}  // namespace draft_offer
