/*
 * Manages the storage of node names and builds paths by walking from a node up to the root.
 * pathSize and path must agree on where a separator goes, because path fills a string of exactly
 * that size from its end.
 */
#include "store/memo_node.h"

#include <algorithm>
#include <string_view>

namespace {

std::u16string_view baseOf(const MemoNode& top) {
    return top.basePath ? std::u16string_view(*top.basePath) : std::u16string_view();
}

// A memo root of "\" already ends in the separator.
bool needsSeparator(std::u16string_view folderPath) {
    return folderPath.empty() || folderPath.back() != u'\\';
}

}  // namespace

NodeName& NodeName::operator=(NodeName&& other) noexcept {
    if (this == &other) return *this;
    release();
    bits_ = other.bits_;
    other.bits_ = 0;
    return *this;
}

NodeName& NodeName::operator=(std::u16string_view text) {
    // Copied before release, so text may be a view of this very name.
    auto copy = std::make_unique<char16_t[]>(text.size() + 1);
    std::copy(text.begin(), text.end(), copy.get());
    release();
    bits_ = reinterpret_cast<std::uintptr_t>(copy.release()) | kOwned;
    return *this;
}

// The even address leaves the lowest bit clear, so release will not free kept. It must not point
// into this name's own copy, which is freed first.
void NodeName::refer(const char16_t* kept) {
    release();
    bits_ = reinterpret_cast<std::uintptr_t>(kept);
}

const char16_t* NodeName::c_str() const {
    auto* text = reinterpret_cast<const char16_t*>(bits_ & ~kOwned);
    return text ? text : u"";
}

void NodeName::release() {
    if (isOwnCopy()) delete[] reinterpret_cast<char16_t*>(bits_ & ~kOwned);
    bits_ = 0;
}

size_t MemoNode::pathSize() const {
    if (!parent) return baseOf(*this).size();
    size_t folder = parent->pathSize();
    // Only the root's path can end in "\", and only its own size tells.
    bool separator = parent->parent || needsSeparator(baseOf(*parent));
    return folder + (separator ? 1 : 0) + name.size();
}

std::u16string MemoNode::path() const {
    std::u16string made(pathSize(), u'\0');
    size_t end = made.size();
    const MemoNode* at = this;
    // With base "\Memo" and name "a.txt" the size is 11: the name goes to 6, the separator to 5,
    // and the base fills 0 to 4.
    for (; at->parent; at = at->parent) {
        end -= at->name.size();
        made.replace(end, at->name.size(), at->name.view());
        if (end > 0 && (at->parent->parent || needsSeparator(baseOf(*at->parent))))
            made[--end] = u'\\';
    }
    made.replace(0, end, baseOf(*at));
    return made;
}
