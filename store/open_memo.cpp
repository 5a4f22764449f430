/*
 * Gives the selected node's path and hands the pending search over.
 */
#include "store/open_memo.h"

#include "store/memo_node.h"

std::u16string OpenMemo::path() const {
    return node_ ? node_->path() : std::u16string();
}

std::optional<HandedSearch> OpenMemo::takeSearch() {
    std::optional<HandedSearch> text = std::move(handedSearch_);
    // Moving from an optional leaves it engaged; without this a second take would return a search
    // again.
    handedSearch_.reset();
    return text;
}
