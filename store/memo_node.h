// One folder or memo file of the memo tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class NodeKind : std::uint8_t { Folder = 0, Memo = 1, Template = 2 };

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

    MemoNode* parent = nullptr;
    std::unique_ptr<MemoNode> child;  // the first child in sibling order
    MemoNode* prev = nullptr;
    std::unique_ptr<MemoNode> next;
    std::u16string path;  // the parent's path, "\", the name; the root: the memo root itself
    std::u16string name;  // extension included; "ROOT" for the root
    std::uint8_t depth = 0;
    NodeKind kind = NodeKind::Folder;

    bool isFolder() const { return kind == NodeKind::Folder; }
};
