// One folder or memo file of the memo tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum class NodeKind : std::uint8_t { Folder = 0, Memo = 1, Template = 2 };

// A node's name, NUL-terminated: either its own copy, or text kept elsewhere for as long as
// the node (the store's name blocks, which spare each of many memos an allocation). One
// pointer either way, its lowest bit telling which, since UTF-16 text is never at an odd
// address.
class NodeName {
  public:
    NodeName() = default;
    ~NodeName() { release(); }
    NodeName(NodeName&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    NodeName& operator=(NodeName&& other) noexcept;
    NodeName& operator=(std::u16string_view text);  // copied
    void refer(const char16_t* kept);               // not copied: kept outlives the node

    bool isOwnCopy() const { return bits_ & kOwned; }
    const char16_t* c_str() const;
    std::u16string_view view() const { return c_str(); }
    operator std::u16string_view() const { return view(); }
    size_t size() const { return view().size(); }
    friend bool operator==(const NodeName& name, std::u16string_view text) {
        return name.view() == text;
    }

  private:
    static constexpr std::uintptr_t kOwned = 1;
    void release();

    std::uintptr_t bits_ = 0;
};

// A folder owns its first child and each node the sibling after it; parent and prev only point.
struct MemoNode {
    MemoNode() = default;
    // The siblings after this one go one after another, not one destructor inside the next,
    // so that a folder of many memos cannot run the stack out.
    ~MemoNode() {
        while (next) next = std::move(next->next);
    }
    MemoNode(MemoNode&&) = default;
    MemoNode& operator=(MemoNode&&) = default;

    // The parent's path, "\", the name; a node outside any folder (the root): basePath. Made
    // from the chain of names on each call, so that a tree of many memos holds each name once
    // and a move or rename needs no path below it changed.
    std::u16string path() const;
    size_t pathSize() const;  // path().size() without making it

    MemoNode* parent = nullptr;
    std::unique_ptr<MemoNode> child;  // the first child in sibling order
    MemoNode* prev = nullptr;
    std::unique_ptr<MemoNode> next;
    // The path of a node outside any folder, the memo root itself for the root; none below it.
    std::unique_ptr<const std::u16string> basePath;
    NodeName name;  // extension included; "ROOT" for the root
    std::uint8_t depth = 0;
    NodeKind kind = NodeKind::Folder;

    bool isFolder() const { return kind == NodeKind::Folder; }
};
