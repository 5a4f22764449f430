// One folder or memo file of the memo tree.
#pragma once

#include <cstdint>
#include <string>

enum class NodeKind : std::uint8_t { Folder = 0, Memo = 1, Template = 2 };

struct MemoNode {
    MemoNode* parent = nullptr;
    MemoNode* child = nullptr;  // the first child in sibling order
    MemoNode* prev = nullptr;
    MemoNode* next = nullptr;
    std::u16string path;  // the parent's path, "\", the name; the root: the memo root itself
    std::u16string name;  // extension included; "ROOT" for the root
    std::uint8_t depth = 0;
    NodeKind kind = NodeKind::Folder;

    bool isFolder() const { return kind == NodeKind::Folder; }
};
