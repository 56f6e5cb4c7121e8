#include "hierarchy/node_tree.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "hostif/trap.h"
#include "localization/text_folding.h"

namespace tavlen {

namespace {
bool SortsBefore(const Node* a, const Node* b) { return a->SortKey() < b->SortKey(); }

// A node to sort with the first eight bytes of its sort key as one number
// (padded with zero bytes), so that most comparisons read no string: keys
// whose heads differ are in the order of their heads.
struct SortEntry {
  uint64_t head;
  const std::string* key;
  Node* node;
};

SortEntry EntryOf(Node* node) {
  const std::string& key = node->SortKey();
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i)
    head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return {head, &key, node};
}

bool EntryBefore(const SortEntry& a, const SortEntry& b) {
  if (a.head != b.head) return a.head < b.head;
  return *a.key < *b.key;
}
}  // namespace

bool TextLessIgnoringCase(const std::string& a, const std::string& b) {
  return CollationKey(a) < CollationKey(b);
}

// ---- Node ----

const std::string& Node::SortKey() const {
  if (!hasSortKey_) {
    sortKey_ = CollationKey(text_);
    hasSortKey_ = true;
  }
  return sortKey_;
}

Node* Node::FirstSibling() const {
  const auto& s = tree_->SiblingsOf(parent_);
  return s.empty() ? nullptr : s.front();
}

Node* Node::NextSibling() const {
  const auto& s = tree_->SiblingsOf(parent_);
  size_t next = static_cast<size_t>(siblingPos_) + 1;
  return next < s.size() ? s[next] : nullptr;
}

Node* Node::PreviousSibling() const {
  const auto& s = tree_->SiblingsOf(parent_);
  return siblingPos_ > 0 ? s[siblingPos_ - 1] : nullptr;
}

Node* Node::Root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return const_cast<Node*>(n);
}

int Node::Depth() const {
  int d = 0;
  for (const Node* n = parent_; n; n = n->parent_) ++d;
  return d;
}

std::string Node::FullPath() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty() || it != chain.rbegin()) path += '\\';
    path += (*it)->text_;
  }
  return path;
}

void Node::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted) tree_->SortSiblings(this);
}

// ---- NodeTree ----

void NodeTree::Clear() {
  nodes_.clear();
  roots_.clear();
  byKey_.Clear();
}

Node& NodeTree::Add(std::string key, std::string text) {
  // Filed under its Key first, in one look-up: a Key already taken leaves
  // the collection as it was.
  std::unique_ptr<Node> made(new Node(this, std::move(key), std::move(text)));
  if (!byKey_.Insert(made.get())) throw Failure(35602, "Key is not unique in collection");
  nodes_.push_back(std::move(made));
  Node& node = *nodes_.back();
  node.index_ = static_cast<int>(nodes_.size());
  Attach(node, nullptr);
  return node;
}

void NodeTree::Reserve(int count) {
  if (count <= Count()) return;
  nodes_.reserve(static_cast<size_t>(count));
  roots_.reserve(static_cast<size_t>(count));
  byKey_.Reserve(static_cast<size_t>(count));
}

Node& NodeTree::Item(int index) const {
  if (index < 1 || index > Count()) throw Failure(35600, "Index out of bounds");
  return *nodes_[static_cast<size_t>(index - 1)];
}

Node* NodeTree::FindByKey(const std::string& key) const { return byKey_.Find(key); }

void NodeTree::Renumber(std::vector<Node*>& siblings, size_t from) {
  for (size_t i = from; i < siblings.size(); ++i) siblings[i]->siblingPos_ = static_cast<int>(i);
}

void NodeTree::Detach(Node& node) {
  auto& s = SiblingsOf(node.parent_);
  size_t pos = static_cast<size_t>(node.siblingPos_);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(pos));
  Renumber(s, pos);
  node.parent_ = nullptr;
}

void NodeTree::Attach(Node& node, Node* parent) {
  auto& s = SiblingsOf(parent);
  size_t pos = s.size();
  if (SortedAt(parent)) {
    // After every sibling that does not sort after it: equal texts keep the
    // order in which they arrived.
    auto it = std::upper_bound(s.begin(), s.end(), &node, SortsBefore);
    pos = static_cast<size_t>(it - s.begin());
  }
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(pos), &node);
  node.parent_ = parent;
  Renumber(s, pos);
}

void NodeTree::SortSiblings(Node* parent) {
  auto& s = SiblingsOf(parent);
  if (s.size() > 1) {
    // Most teams are small: their entries stay on the stack and are sorted
    // by insertion (stable too), without the buffers of a merge sort.
    constexpr size_t kSmall = 24;
    SortEntry small[kSmall];
    std::vector<SortEntry> large(s.size() > kSmall ? s.size() : 0);
    SortEntry* entries = large.empty() ? small : large.data();
    for (size_t i = 0; i < s.size(); ++i) entries[i] = EntryOf(s[i]);
    if (large.empty()) {
      for (size_t i = 1; i < s.size(); ++i) {
        const SortEntry entry = entries[i];
        size_t at = i;
        for (; at > 0 && EntryBefore(entry, entries[at - 1]); --at) entries[at] = entries[at - 1];
        entries[at] = entry;
      }
    } else {
      std::stable_sort(large.begin(), large.end(), EntryBefore);
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] = entries[i].node;
  }
  Renumber(s, 0);
}

void NodeTree::SetParent(Node& node, Node* parent) {
  // A childless node can only be its own descendant by being the parent
  // itself; otherwise walk up from the new parent.
  const bool underOwnSubtree = [&] {
    if (node.children_.empty()) return parent == &node;
    for (Node* p = parent; p; p = p->parent_) {
      if (p == &node) return true;
    }
    return false;
  }();
  if (underOwnSubtree)
    throw Failure(35614, "A node cannot be moved under itself or its own subtree");
  Detach(node);
  Attach(node, parent);
}

void NodeTree::SetParents(const std::vector<std::pair<Node*, Node*>>& moves) {
  // Each moved node is at the top level and listed once, else one by one.
  // By collection place (index - 1) of a moved node: `to`, the place of its
  // new parent (-1 for a node that stays), and `topOf`, the place of that
  // parent's top node. Each parent is read once here, in a loop whose reads
  // do not wait for one another, and the walk below reads no node.
  std::vector<int> to(nodes_.size(), -1);
  std::vector<int> topOf(nodes_.size(), -1);
  for (const auto& [node, parent] : moves) {
    const auto i = static_cast<size_t>(node->index_ - 1);
    if (node->parent_ || to[i] >= 0 || !parent) {
      for (const auto& [n, p] : moves) SetParent(*n, p);
      return;
    }
    to[i] = parent->index_ - 1;
    const Node* top = parent;
    while (top->parent_) top = top->parent_;
    topOf[i] = top->index_ - 1;
  }
  // A move under a node's own subtree: from each new parent, up to its top
  // node and on from there while that node moves too, back to the start.
  // Each top node is walked from once (0 not yet, 1 on this walk, 2 done).
  std::vector<char> state(nodes_.size(), 0);
  std::vector<size_t> walk;
  for (const auto& move : moves) {
    walk.clear();
    for (auto at = static_cast<size_t>(move.first->index_ - 1);;) {
      if (state[at] == 2) break;
      if (state[at] == 1)
        throw Failure(35614, "A node cannot be moved under itself or its own subtree");
      state[at] = 1;
      walk.push_back(at);
      const auto top = static_cast<size_t>(topOf[at]);
      if (to[top] < 0) break;
      at = top;
    }
    for (size_t i : walk) state[i] = 2;
  }
  std::erase_if(roots_, [&](const Node* n) { return to[static_cast<size_t>(n->index_ - 1)] >= 0; });
  Renumber(roots_, 0);
  // Each parent takes its new children at the end, or at their places when
  // it is sorted: its list is sorted already, and a stable sort of the
  // arrivals after it places each where inserting them one by one would.
  std::vector<std::pair<Node*, size_t>> parents;  // and where their new children start
  std::vector<int> arriving(nodes_.size(), 0);    // by parent
  for (const auto& [node, parent] : moves) {
    if (arriving[static_cast<size_t>(to[static_cast<size_t>(node->index_ - 1)])]++ == 0)
      parents.emplace_back(parent, parent->children_.size());
  }
  for (const auto& [parent, from] : parents)
    parent->children_.reserve(
        from + static_cast<size_t>(arriving[static_cast<size_t>(parent->index_ - 1)]));
  for (const auto& [node, parent] : moves) {
    node->parent_ = parent;
    parent->children_.push_back(node);
  }
  for (const auto& [parent, from] : parents) {
    if (parent->sorted_) {
      SortSiblings(parent);
    } else {
      Renumber(parent->children_, from);
    }
  }
}

void NodeTree::MakeSortKeys(const std::vector<Node*>& nodes) {
  std::vector<CollationJob> jobs;
  jobs.reserve(nodes.size());
  for (Node* node : nodes) {
    if (!node->hasSortKey_) jobs.push_back({node->text_, &node->sortKey_});
  }
  MakeCollationKeys(jobs);
  for (Node* node : nodes) node->hasSortKey_ = true;
}

void NodeTree::SetKey(Node& node, std::string key) {
  if (key == node.key_) return;
  // Re-filed under the new key first; a key already taken changes nothing.
  if (!byKey_.Rename(&node, key)) throw Failure(35602, "Key is not unique in collection");
  node.key_ = std::move(key);
}

void NodeTree::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted) SortSiblings(nullptr);
}

void NodeTree::Remove(int index) { RemoveAll({&Item(index)}); }

void NodeTree::RemoveAll(const std::vector<Node*>& doomed) {
  if (doomed.empty()) return;
  // Mark every node of the listed subtrees, walking without recursion.
  std::unordered_set<const Node*> gone;
  std::vector<Node*> stack;
  for (Node* n : doomed) {
    if (gone.count(n)) continue;
    stack.push_back(n);
    while (!stack.empty()) {
      Node* x = stack.back();
      stack.pop_back();
      if (!gone.insert(x).second) continue;
      for (Node* c : x->children_) stack.push_back(c);
    }
  }
  // Cut the top nodes of the doomed subtrees out of their parents' lists.
  for (Node* n : doomed) {
    if (n->parent_ == nullptr || !gone.count(n->parent_)) {
      if (std::find(SiblingsOf(n->parent_).begin(), SiblingsOf(n->parent_).end(), n) !=
          SiblingsOf(n->parent_).end())
        Detach(*n);
    }
  }
  for (const Node* n : gone) byKey_.Erase(n);
  std::vector<std::unique_ptr<Node>> kept;
  kept.reserve(nodes_.size() - gone.size());
  for (auto& p : nodes_) {
    if (!gone.count(p.get())) kept.push_back(std::move(p));
  }
  nodes_ = std::move(kept);
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->index_ = static_cast<int>(i + 1);
}

std::vector<std::unique_ptr<NodeTree>> NodeTree::TakeTopLevelTreesBut(const Node& kept) {
  std::vector<std::unique_ptr<NodeTree>> others;
  std::vector<Node*> heads;
  for (Node* root : roots_) {
    if (root != &kept) heads.push_back(root);
  }
  if (heads.empty()) return others;
  std::sort(heads.begin(), heads.end(),
            [](const Node* a, const Node* b) { return a->index_ < b->index_; });
  // The tree each node goes to, by collection index: -1 stays here. One walk
  // down from every head, without recursion.
  std::vector<int> treeOf(nodes_.size(), -1);
  std::vector<const Node*> stack;
  for (size_t t = 0; t < heads.size(); ++t) {
    others.push_back(std::make_unique<NodeTree>());
    others.back()->sorted_ = sorted_;
    others.back()->roots_.push_back(heads[t]);
    heads[t]->siblingPos_ = 0;
    stack.push_back(heads[t]);
    while (!stack.empty()) {
      const Node* n = stack.back();
      stack.pop_back();
      treeOf[static_cast<size_t>(n->index_ - 1)] = static_cast<int>(t);
      for (const Node* c : n->children_) stack.push_back(c);
    }
  }
  // Hand each node over in collection order, so that every tree keeps it.
  std::vector<std::unique_ptr<Node>> stays;
  stays.reserve(nodes_.size());
  for (auto& p : nodes_) {
    const int t = treeOf[static_cast<size_t>(p->index_ - 1)];
    if (t < 0) {
      p->index_ = static_cast<int>(stays.size() + 1);
      stays.push_back(std::move(p));
      continue;
    }
    NodeTree& into = *others[static_cast<size_t>(t)];
    byKey_.Erase(p.get());
    p->tree_ = &into;
    p->index_ = static_cast<int>(into.nodes_.size() + 1);
    into.byKey_.Insert(p.get());
    into.nodes_.push_back(std::move(p));
  }
  nodes_ = std::move(stays);
  roots_.erase(
      std::remove_if(roots_.begin(), roots_.end(), [&](const Node* root) { return root != &kept; }),
      roots_.end());
  Renumber(roots_, 0);
  return others;
}

}  // namespace tavlen
