/*
 * Words the question that offers a draft back, and finds the draft's memo by walking down the tree
 * along its path.
 */
#include "app/draft_offer.h"

#include "resources/program_strings.h"
#include "resources/string_ids.h"
#include "store/memo_node.h"

namespace draft_offer {

std::u16string questionOf(const DraftStore::Draft& draft) {
    std::u16string text(programString(kDraftOfferQuestionString));
    if (!draft.memoPath.empty()) text += u"\n" + draft.memoPath;
    if (draft.memoGone || draft.memoPath.empty())
        text += u"\n" + std::u16string(programString(kDraftOfMemoGoneString));
    return text;
}

MemoNode* memoAt(MemoNode* folder, std::u16string_view path) {
    for (MemoNode* c = folder ? folder->child.get() : nullptr; c; c = c->next.get()) {
        std::u16string own = c->path();
        if (own == path) return c->isFolder() ? nullptr : c;
        // The folder \A matches \A\b.txt because a backslash follows the shared part; it does not
        // match \Ab.txt, where a 'b' follows.
        bool below = path.size() > own.size() && path.starts_with(own) && path[own.size()] == u'\\';
        if (below && c->isFolder()) return memoAt(c, path);
    }
    return nullptr;
}

}  // namespace draft_offer
