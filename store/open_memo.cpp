#include "store/open_memo.h"

#include "store/memo_node.h"

std::u16string OpenMemo::path() const {
    return node_ ? node_->path() : std::u16string();
}

std::optional<std::u16string> OpenMemo::takeSearch() {
    std::optional<std::u16string> text = std::move(handedSearch_);
    handedSearch_.reset();
    return text;
}
