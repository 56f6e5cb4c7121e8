#include "hierarchy/tree_loading.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "datasource/path_helpers.h"
#include "datasource/symbol_path.h"
#include "hierarchy/key_record.h"
#include "hostif/trap.h"

namespace tavlen {

namespace {

constexpr size_t kMaxPeople = 32767;

// What became of the last row of each name.
enum class Fate { Head, Linked, UnknownManager, InCircle, Duplicate };

struct Person {
  Node* node = nullptr;
  std::string name;
  std::optional<std::string> manager;  // none for a head (or one who names themselves)
  long row = 0;                        // where the row starts in the file
  long record = 0;                     // 1-based record number
  // Filled for the last row of each name:
  long parent = -1;   // index of the person this one goes under
  long lastMove = 0;  // record number of the row that decides `parent`
  std::string missingManager;
  long missingRow = 0;
  Fate fate = Fate::Head;
  long laterRow = 0;  // for an earlier row of a duplicate name: the row that counts
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

class Loader {
 public:
  Loader(RecordSet& rs, const ChartOptions& options, const TreeSource& source, NodeTree& tree,
         MessageLog& log)
      : rs_(rs), options_(options), source_(source), tree_(tree), log_(log) {}

  void Run() {
    tree_.Clear();
    FindColumns();
    CreateNodes();
    DecideParents();
    FindCircles();
    MoveNodes();
    RemoveLeftOut();
    Finish();
  }

 private:
  std::string Where(long row) const {
    std::string where = source_.fileName.empty() ? "row " : source_.fileName + " row ";
    return where + std::to_string(row) + ": ";
  }

  int RequireColumn(const std::string& name) const {
    int index = rs_.ColumnIndex(name);
    if (index < 0) {
      std::string table = source_.fileName.empty() ? rs_.TableName() : source_.fileName;
      throw Failure(3265, "no column " + Quote(name) + (table.empty() ? "" : " in " + table));
    }
    return index;
  }

  void FindColumns() {
    nameColumn_ = RequireColumn("Name");
    managerColumn_ = RequireColumn("Reports To");
    symbolColumn_ = rs_.ColumnIndex("Symbol");
    const auto& columns = options_.displayColumns;
    const std::string first = columns.empty() ? "" : columns[0];
    const std::string second = first.empty() || columns.size() < 2 ? "" : columns[1];
    label1Column_ = first.empty() ? -1 : RequireColumn(first);
    label2Column_ = second.empty() ? -1 : RequireColumn(second);
  }

  std::string Text(int column) const {
    if (column < 0) return "";
    auto v = rs_.Value(column);
    return v ? std::string(*v) : std::string();
  }

  bool RowHasAnyValue() const {
    for (size_t i = 0; i < rs_.Columns().size(); ++i) {
      if (rs_.Value(static_cast<int>(i))) return true;
    }
    return false;
  }

  void CreateNodes() {
    byName_.reserve(static_cast<size_t>(rs_.RecordCount()));
    people_.reserve(static_cast<size_t>(rs_.RecordCount()));
    long record = 0;
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      ++record;
      auto name = rs_.Value(nameColumn_);
      if (!name) {
        if (RowHasAnyValue())
          log_.Warning(Where(rs_.SourceRow()) + "no name; left out of the chart");
        continue;
      }
      if (people_.size() == kMaxPeople) {
        throw Failure(6, "more than 32,767 people: a chart holds at most 32,767");
      }
      Person p;
      p.name = std::string(*name);
      p.row = rs_.SourceRow();
      p.record = record;
      if (auto m = rs_.Value(managerColumn_)) {
        if (*m == p.name) {
          log_.Info(Where(p.row) + Quote(p.name) +
                    " reports to themselves; charted without a manager");
        } else {
          p.manager = std::string(*m);
        }
      }
      std::optional<std::string> symbol;
      if (symbolColumn_ >= 0) {
        if (auto s = rs_.Value(symbolColumn_)) symbol = std::string(*s);
      }
      std::string body =
          EscapeKeyText(Text(label1Column_)) + "^" + EscapeKeyText(Text(label2Column_)) + "^" +
          EscapeKeyText(ResolveSymbolPath(symbol, source_.dataFolder, source_.hostSymbolFolder));
      std::string numbered = std::to_string(record) + ";" + body;
      // Two heads with the same labels and symbol both get their own Key.
      const std::string& key = p.manager || tree_.FindByKey(body) ? numbered : body;
      p.node = &tree_.Add(key, p.name);

      auto [it, inserted] = byName_.emplace(p.name, people_.size());
      if (!inserted) {
        Person& earlier = people_[it->second];
        earlier.fate = Fate::Duplicate;
        earlier.laterRow = p.row;
        it->second = people_.size();
      }
      people_.push_back(std::move(p));
    }
  }

  // The manager of every person is decided by the last row of their name
  // that names a manager; the manager is the last row of that name.
  void DecideParents() {
    if (!options_.wholeOrganisation && byName_.find(options_.topManager) == byName_.end()) {
      throw Failure(5, "nobody in the list is named " + Quote(options_.topManager));
    }
    for (const Person& p : people_) {
      if (!p.manager) continue;
      Person& self = people_[byName_.at(p.name)];
      if (!options_.wholeOrganisation && self.name == options_.topManager) continue;
      self.lastMove = p.record;
      auto it = byName_.find(*p.manager);
      if (it == byName_.end()) {
        self.parent = -1;
        self.fate = Fate::UnknownManager;
        self.missingManager = *p.manager;
        self.missingRow = p.row;
      } else {
        self.parent = static_cast<long>(it->second);
        self.fate = Fate::Linked;
      }
    }
  }

  // People whose chain of managers comes back to themselves.
  void FindCircles() {
    std::vector<char> state(people_.size(), 0);  // 0 new, 1 on the current chain, 2 done
    std::vector<size_t> chain;
    for (size_t start = 0; start < people_.size(); ++start) {
      chain.clear();
      size_t at = start;
      while (state[at] == 0) {
        state[at] = 1;
        chain.push_back(at);
        if (people_[at].fate != Fate::Linked) break;
        at = static_cast<size_t>(people_[at].parent);
      }
      if (state[at] == 1 && people_[at].fate == Fate::Linked) {
        // `at` is on the chain just walked: from there on it is a circle.
        auto from = std::find(chain.begin(), chain.end(), at);
        std::string circle;
        for (auto i = from; i != chain.end(); ++i) circle += people_[*i].name + " -> ";
        circle += people_[at].name;
        for (auto i = from; i != chain.end(); ++i) {
          people_[*i].fate = Fate::InCircle;
          circles_[*i] = circle;
        }
      }
      for (size_t i : chain) state[i] = 2;
    }
  }

  void MoveNodes() {
    std::vector<size_t> moves;
    for (size_t i = 0; i < people_.size(); ++i) {
      if (people_[i].fate == Fate::Linked) moves.push_back(i);
    }
    // In the order of the rows that decided them, as the rows would move them.
    std::sort(moves.begin(), moves.end(),
              [&](size_t a, size_t b) { return people_[a].lastMove < people_[b].lastMove; });
    if (moves.empty()) return;
    // Taking a node off the top level costs a step for every top-level node
    // after it. So the nodes to move wait under a helper node first, the
    // last one first, and then leave its list from the end. (No person's
    // Key is empty, so the helper's cannot clash.)
    Node& waiting = tree_.Add("", "");
    for (size_t k = people_.size(); k-- > 0;) {
      if (people_[k].fate == Fate::Linked) tree_.SetParent(*people_[k].node, &waiting);
    }
    for (size_t i : moves) {
      Node* manager = people_[static_cast<size_t>(people_[i].parent)].node;
      if (options_.wholeOrganisation && !manager->Sorted()) manager->SetSorted(true);
      tree_.SetParent(*people_[i].node, manager);
    }
    tree_.Remove(waiting.Index());
  }

  // The person of a node, while no node has been removed (until then a
  // node's place in the collection is its person's place).
  Person& Of(const Node& node) { return people_[static_cast<size_t>(node.Index() - 1)]; }

  void LogLeftOut(const Person& p) {
    switch (p.fate) {
      case Fate::Duplicate:
        log_.Warning(Where(p.row) + Quote(p.name) + " is named again in row " +
                     std::to_string(p.laterRow) +
                     ", which counts; this row is left out of the chart");
        break;
      case Fate::UnknownManager:
        log_.Warning(Where(p.missingRow) + Quote(p.name) + " reports to " +
                     Quote(p.missingManager) + ", who is not in the list; left out of the chart");
        break;
      case Fate::InCircle:
        log_.Warning(Where(p.row) + Quote(p.name) + " is in a circle of managers (" +
                     circles_.at(static_cast<size_t>(p.node->Index() - 1)) +
                     "); left out of the chart");
        break;
      default:
        break;
    }
  }

  // Every node in the subtree of `root`, root first.
  static std::vector<Node*> Subtree(Node* root) {
    std::vector<Node*> nodes{root};
    for (size_t i = 0; i < nodes.size(); ++i) {
      for (Node* c : nodes[i]->Children()) nodes.push_back(c);
    }
    return nodes;
  }

  void RemoveLeftOut() {
    std::vector<Node*> removed;
    for (Node* root : tree_.Roots()) {
      Person& p = Of(*root);
      bool keep = options_.wholeOrganisation
                      ? p.fate == Fate::Head
                      : p.name == options_.topManager && p.fate != Fate::Duplicate;
      if (keep) {
        if (options_.wholeOrganisation || !top_) top_ = root;
        kept_.push_back(root);
        headRows_[root] = p.row;
        continue;
      }
      removed.push_back(root);
      LogLeftOut(p);
      if (!options_.wholeOrganisation) continue;  // the rest of the file is not asked for
      std::vector<Node*> under = Subtree(root);
      for (size_t i = 1; i < under.size(); ++i) {
        const Person& q = Of(*under[i]);
        log_.Warning(Where(q.row) + Quote(q.name) + " reports to " +
                     Quote(under[i]->Parent()->Text()) +
                     ", who is left out; left out of the chart");
      }
    }
    if (options_.OnlyLevels()) {
      // Only levels 1 to N: drop every node on level N + 1 with its subtree.
      const int depth = options_.levels;
      std::vector<std::pair<Node*, int>> walk;
      for (Node* root : kept_) walk.emplace_back(root, 0);
      for (size_t i = 0; i < walk.size(); ++i) {
        auto [node, d] = walk[i];
        if (d == depth) {
          removed.push_back(node);
          continue;
        }
        for (Node* c : node->Children()) walk.emplace_back(c, d + 1);
      }
    }
    tree_.RemoveAll(removed);
  }

  void Finish() {
    if (options_.wholeOrganisation && tree_.Count() > 0) {
      // The layout charts the tree of the first node; say what the others hold.
      Node* charted = tree_.Item(1).Root();
      for (Node* root : tree_.Roots()) {
        if (root == charted) continue;
        size_t under = Subtree(root).size() - 1;
        log_.Warning(Where(headRows_.at(root)) + Quote(root->Text()) +
                     " has no manager either; only the organisation under " +
                     Quote(charted->Text()) + " is charted, so " + Quote(root->Text()) +
                     (under == 0 ? " is"
                      : under == 1
                          ? " and the person under them are"
                          : " and the " + std::to_string(under) + " people under them are") +
                     " not in the chart");
      }
    }
    tree_.SetSorted(true);
    if (top_) {
      top_->expanded = true;
      top_->selected = true;
    }
  }

  RecordSet& rs_;
  const ChartOptions& options_;
  const TreeSource& source_;
  NodeTree& tree_;
  MessageLog& log_;
  int nameColumn_ = -1, managerColumn_ = -1, symbolColumn_ = -1, label1Column_ = -1,
      label2Column_ = -1;
  std::vector<Person> people_;                      // one per node, in collection order
  std::unordered_map<std::string, size_t> byName_;  // the last row of each name
  std::unordered_map<size_t, std::string> circles_;
  std::vector<Node*> kept_;
  std::unordered_map<const Node*, long> headRows_;  // the rows of the heads kept
  Node* top_ = nullptr;
};

}  // namespace

bool LoadTree(RecordSet& rsDataSource, const ChartOptions& options, const TreeSource& source,
              NodeTree& tvwHierarchy, MessageLog& log) {
  return Trap("zutTavlen.frmWizard:LoadTree",
              [&] { Loader(rsDataSource, options, source, tvwHierarchy, log).Run(); });
}

TreeSource DataFileTreeSource(const std::string& typedPath, const std::string& foundPath,
                              const std::string& hostSymbolFolder) {
  std::string folder = foundPath.find('/') == std::string::npos ? "." : StripFileName(foundPath);
  if (folder.empty()) folder = "/";
  return {typedPath, folder, hostSymbolFolder};
}

}  // namespace tavlen
