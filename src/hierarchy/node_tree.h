#pragma once
// The tree that holds the chart: one node per box, kept in two orders.
// Collection order is the order of adding (1-based index, renumbered without
// gaps on removal); sibling order is the order of a parent's children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hierarchy/key_index.h"

namespace tavlen {

class NodeTree;

class Node {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  const std::string& Tag() const { return tag_; }
  // A Tag lives as long as its node, so it keeps no more room than its
  // text needs (writers reserve generously).
  void SetTag(std::string tag) {
    if (tag.capacity() > tag.size() + tag.size() / 4 + 16) tag.shrink_to_fit();
    tag_ = std::move(tag);
    hasFirstPoint_ = false;
  }
  // What the Tag's FirstX and FirstY items read back as, kept beside the
  // text by a writer that knows both read back without a report, so that
  // the builder reads every box's place without touching the text. Any
  // other change of the Tag forgets it.
  struct Point {
    double x = 0;
    double y = 0;
  };
  void SetTag(std::string tag, Point firstPoint) {
    SetTag(std::move(tag));
    firstPoint_ = firstPoint;
    hasFirstPoint_ = true;
  }
  // Null when no point is kept.
  const Point* FirstPoint() const { return hasFirstPoint_ ? &firstPoint_ : nullptr; }

  Node* Parent() const { return parent_; }
  const std::vector<Node*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  Node* LastChild() const { return children_.empty() ? nullptr : children_.back(); }
  Node* FirstSibling() const;
  Node* NextSibling() const;
  Node* PreviousSibling() const;
  // 0-based place among its siblings (sibling order).
  int SiblingPosition() const { return siblingPos_; }
  Node* Root() const;
  // Texts from the top-level ancestor down to this node, joined by "\".
  std::string FullPath() const;
  // Number of ancestors (0 for a top-level node), whatever the texts hold.
  int Depth() const;
  // 1-based place in collection order.
  int Index() const { return index_; }

  bool Sorted() const { return sorted_; }
  // Keeps the children in alphabetical order of their texts, ignoring case;
  // setting the flag re-sorts the existing children.
  void SetSorted(bool sorted);
  // The collation key of the text: sorted siblings are in its byte order.
  const std::string& SortKey() const;

  bool expanded = false;
  bool selected = false;

 private:
  friend class NodeTree;
  Node(NodeTree* tree, std::string key, std::string text)
      : tree_(tree), key_(std::move(key)), text_(std::move(text)) {}

  // The flags and numbers first, side by side: a node is made per person,
  // and no field pads another.
  bool sorted_ = false;
  mutable bool hasSortKey_ = false;
  bool hasFirstPoint_ = false;
  int siblingPos_ = 0;
  int index_ = 0;
  NodeTree* tree_;
  std::string key_;
  std::string text_;
  std::string tag_;
  Point firstPoint_;
  // CollationKey(text_), made when the node first takes its place under a
  // sorted parent, so that each comparison is a byte comparison.
  mutable std::string sortKey_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

// Alphabetical order ignoring letter case, in the collation of the user's
// locale (see CollationKey), the order of a sorted parent.
bool TextLessIgnoringCase(const std::string& a, const std::string& b);

class NodeTree {
 public:
  NodeTree() = default;
  NodeTree(const NodeTree&) = delete;
  NodeTree& operator=(const NodeTree&) = delete;

  void Clear();
  // Appends a top-level node at the end of the collection. A key that is
  // already present fails (Failure 35602).
  Node& Add(std::string key, std::string text);
  // Makes room for `count` nodes in all, so that adding them moves nothing.
  void Reserve(int count);
  int Count() const { return static_cast<int>(nodes_.size()); }
  bool Empty() const { return nodes_.empty(); }
  // 1-based; an index outside 1..Count fails (Failure 35600).
  Node& Item(int index) const;
  Node* FindByKey(const std::string& key) const;
  // Removes the node at `index` with its whole subtree; the rest keep their
  // relative order and are renumbered.
  void Remove(int index);
  // Removes every listed node with its subtree in one pass over the
  // collection (same result as removing them one by one).
  void RemoveAll(const std::vector<Node*>& nodes);
  // Moves every top-level tree but the one headed by `kept` into a NodeTree of its
  // own, in the collection order of their top nodes. The nodes themselves
  // move, with their collection and sibling order, Tags and flags; each new
  // tree takes this tree's sorted flag. Linear in the number of nodes.
  std::vector<std::unique_ptr<NodeTree>> TakeTopLevelTreesBut(const Node& kept);

  // Moves `node` with its subtree under `parent` (nullptr: to the top
  // level). It becomes the last child, or takes its alphabetical place under
  // a sorted parent. A move under the node itself or its own subtree fails
  // (Failure 35614) and changes nothing.
  void SetParent(Node& node, Node* parent);
  // Moves each listed node with its subtree under the parent beside it, in
  // one pass, with the result of SetParent called for each pair in the
  // list's order. Linear in the number of nodes moved when each is at the
  // top level and listed once; otherwise (or for a move under a node's own
  // subtree, which fails with Failure 35614 and moves nothing) as SetParent.
  void SetParents(const std::vector<std::pair<Node*, Node*>>& moves);
  // Makes the sort key of each of `nodes` that has none yet, several at once
  // for thousands (the same keys as one by one, sooner).
  static void MakeSortKeys(const std::vector<Node*>& nodes);
  // Changes a node's key; a key held by another node fails (Failure 35602).
  void SetKey(Node& node, std::string key);

  const std::vector<Node*>& Roots() const { return roots_; }
  bool Sorted() const { return sorted_; }
  // Holds the top-level nodes in alphabetical order.
  void SetSorted(bool sorted);

  // Collection order.
  auto begin() const { return Iterator{nodes_.begin()}; }
  auto end() const { return Iterator{nodes_.end()}; }

  struct Iterator {
    std::vector<std::unique_ptr<Node>>::const_iterator it;
    Node& operator*() const { return **it; }
    Node* operator->() const { return it->get(); }
    Iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator==(const Iterator& o) const { return it == o.it; }
    bool operator!=(const Iterator& o) const { return it != o.it; }
  };

 private:
  friend class Node;
  std::vector<Node*>& SiblingsOf(Node* parent) { return parent ? parent->children_ : roots_; }
  bool SortedAt(Node* parent) const { return parent ? parent->sorted_ : sorted_; }
  void Detach(Node& node);
  void Attach(Node& node, Node* parent);
  static void Renumber(std::vector<Node*>& siblings, size_t from);
  void SortSiblings(Node* parent);

  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Node*> roots_;
  // Each node by its Key.
  KeyIndex byKey_;
  bool sorted_ = false;
};

}  // namespace tavlen
