#include "store/open_memo.h"

#include "store/memo_node.h"

std::u16string_view OpenMemo::path() const {
    return node_ ? std::u16string_view(node_->path) : std::u16string_view();
}

std::optional<HandedSearch> OpenMemo::takeSearch() {
    std::optional<HandedSearch> text = std::move(handedSearch_);
    handedSearch_.reset();
    return text;
}
