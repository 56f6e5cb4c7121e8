#include "hierarchy/tree_loading.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "datasource/path_helpers.h"
#include "datasource/symbol_path.h"
#include "hierarchy/key_record.h"
#include "hierarchy/name_index.h"
#include "hierarchy/name_suggestions.h"
#include "hostif/label_limit.h"
#include "hostif/trap.h"
#include "localization/text_folding.h"

namespace tavlen {

namespace {

constexpr long kMaxPeople = 32767;
// All label text of one chart, after each label is cut: far above any staff
// list (32,767 people with two labels of 250 letters), and a bound on the
// work of measuring and drawing them.
constexpr size_t kMaxChartLabelBytes = size_t{16} << 20;

// What became of the last row of each name.
enum class Fate : uint8_t { Head, Linked, UnknownManager, InCircle, Duplicate };

// The texts of a row are viewed where the record set holds them, which
// outlives the load. Rows, record numbers and places fit in 32 bits (a
// table holds at most 4 Mi cells, a text file 64 MiB), so that a person
// takes 72 bytes: one is made per row.
struct Person {
  Node* node = nullptr;
  std::string_view name;
  std::optional<std::string_view> manager;  // none for a head (or one who names themselves)
  int32_t row = 0;                          // where the row starts in the file
  int32_t record = 0;                       // 1-based record number
  // Filled for the last row of each name:
  int32_t parent = -1;  // index of the person this one goes under
  // Index of the row whose "Reports To" decides `parent` (or names nobody
  // known); rows come in record order, so this orders the moves as well.
  int32_t decidedBy = -1;
  int32_t laterRow = 0;  // for an earlier row of a duplicate name: the row that counts
  Fate fate = Fate::Head;
};

std::string Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append("\"").append(text).append("\"");
  return quoted;
}

class Loader {
 public:
  Loader(RecordSet& rs, const ChartOptions& options, const TreeSource& source, NodeTree& tree,
         LoadReport& report)
      : rs_(rs), options_(options), source_(source), tree_(tree), report_(report) {}

  void Run() {
    tree_.Clear();
    report_ = LoadReport{};
    report_.fileName = source_.fileName;
    FindColumns();
    CreateNodes();
    DecideParents();
    FindCircles();
    MoveNodes();
    RemoveLeftOut();
    Finish();
  }

 private:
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

  // The label of `column` in the current row, cut to what a box can show
  // (into `cut`, which then holds it).
  std::string_view Label(int column, long row, std::string& cut) {
    std::string_view text;
    if (column >= 0) {
      if (auto v = rs_.Value(column)) text = *v;
    }
    if (text.size() > kMaxLabelCharacters && CharacterCount(text) > kMaxLabelCharacters) {
      CutLabels& cutLabels = report_.cutLabels;
      if (cutLabels.count++ == 0) {
        cutLabels.row = row;
        cutLabels.column = rs_.Columns()[static_cast<size_t>(column)];
        cutLabels.characters = CharacterCount(text);
      }
      cut = CutLabel(text);
      text = cut;
    }
    labelBytes_ += text.size();
    if (labelBytes_ > kMaxChartLabelBytes)
      throw Failure(6, "row " + std::to_string(row) +
                           ": the labels of the chart hold more than 16 MiB of text; a chart "
                           "takes less");
    return text;
  }

  // The symbol file of the current row as its Key writes it, found and
  // escaped once per distinct cell (no cell and an empty one alike name
  // the default box).
  const std::string& SymbolKeyText(const Person& p) {
    std::optional<std::string_view> cell;
    if (symbolColumn_ >= 0) cell = rs_.Value(symbolColumn_);
    const std::string_view text = cell ? *cell : std::string_view();
    // Rows mostly name a few files in runs: the cell of the row before is
    // compared first, without a look-up.
    if (!lastSymbol_ || lastSymbol_->first != text) {
      auto it = symbolCells_.find(text);
      if (it == symbolCells_.end()) {
        std::optional<std::string> written;
        if (cell) written = std::string(text);
        std::optional<std::string> file = symbols_.Resolve(written);
        const bool found = file.has_value();
        if (!found)
          file = source_.missingSymbolsGetDefault ? symbols_.DefaultSymbol() : std::string(text);
        it = symbolCells_.emplace(text, SymbolCell{EscapeKeyText(*file), found}).first;
      }
      lastSymbol_ = &*it;
    }
    if (!lastSymbol_->second.found) missingSymbolOf_[people_.size()] = {std::string(text), p.row};
    return lastSymbol_->second.keyText;
  }

  bool RowHasAnyValue() const {
    for (size_t i = 0; i < rs_.Columns().size(); ++i) {
      if (rs_.Value(static_cast<int>(i))) return true;
    }
    return false;
  }

  void CreateNodes() {
    byName_.Reserve(static_cast<size_t>(rs_.RecordCount()));
    tree_.Reserve(static_cast<int>(rs_.RecordCount()));
    people_.reserve(static_cast<size_t>(rs_.RecordCount()));
    long record = 0;
    std::string cut;  // a label cut to size
    std::string key;  // kept from row to row: a node's own Key takes just its length
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      ++record;
      auto name = rs_.Value(nameColumn_);
      if (!name) {
        if (RowHasAnyValue()) report_.namelessRows.push_back(rs_.SourceRow());
        continue;
      }
      Person p;
      p.name = *name;
      p.row = static_cast<int32_t>(rs_.SourceRow());
      p.record = static_cast<int32_t>(record);
      if (auto m = rs_.Value(managerColumn_)) {
        if (*m == p.name) {
          report_.selfManaged.emplace_back(p.row, std::string(p.name));
        } else {
          p.manager = *m;
        }
      }
      // The Key, written in one piece: "record;" (for the people with a
      // manager), the two labels and the symbol file.
      key.clear();
      if (p.manager) key.append(std::to_string(record)).push_back(';');
      AppendKeyText(key, Label(label1Column_, p.row, cut));
      key.push_back('^');
      AppendKeyText(key, Label(label2Column_, p.row, cut));
      key.push_back('^');
      key.append(SymbolKeyText(p));
      // Two heads with the same labels and symbol both get their own Key.
      if (!p.manager && tree_.FindByKey(key)) key.insert(0, std::to_string(record) + ";");
      p.node = &tree_.Add(std::string(key), std::string(p.name));

      auto [last, inserted] = byName_.Emplace(p.name, people_.size());
      if (!inserted) {
        Person& earlier = people_[*last];
        earlier.fate = Fate::Duplicate;
        earlier.laterRow = p.row;
        *last = people_.size();
      }
      people_.push_back(std::move(p));
    }
  }

  // The manager of every person is decided by the last row of their name
  // that names a manager; the manager is the last row of that name.
  void DecideParents() {
    if (!options_.wholeOrganisation && !byName_.Find(options_.topManager)) {
      throw Failure(5, "nobody in the list is named " + Quote(options_.topManager));
    }
    for (size_t row = 0; row < people_.size(); ++row) {
      Person& p = people_[row];
      if (!p.manager) continue;
      // Only an earlier row of a name is not the last row of it.
      Person& self = p.fate == Fate::Duplicate ? people_[*byName_.Find(p.name)] : p;
      if (!options_.wholeOrganisation && self.name == options_.topManager) continue;
      self.decidedBy = static_cast<int32_t>(row);
      const size_t* manager = byName_.Find(*p.manager);
      if (!manager && options_.looseManagerMatch) manager = LooseMatch(p, *p.manager);
      if (!manager) {
        self.parent = -1;
        self.fate = Fate::UnknownManager;
      } else {
        self.parent = static_cast<int32_t>(*manager);
        self.fate = Fate::Linked;
      }
    }
  }

  // The last row of the one name whose loose form is that of `written`, if
  // exactly one is; null otherwise.
  const size_t* LooseMatch(const Person& p, std::string_view written) {
    if (byLoose_.empty()) {
      for (const NameIndex::Entry& entry : byName_.Entries())
        byLoose_[LooseText(entry.name)].push_back(entry.name);
    }
    auto candidates = byLoose_.find(LooseText(written));
    if (candidates == byLoose_.end() || candidates->second.size() != 1) return nullptr;
    const std::string_view manager = candidates->second.front();
    if (manager == p.name) return nullptr;
    report_.looseLinks.push_back(
        {p.row, std::string(p.name), std::string(written), std::string(manager)});
    return byName_.Find(manager);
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
        for (auto i = from; i != chain.end(); ++i) circle.append(people_[*i].name).append(" -> ");
        circle.append(people_[at].name);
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
    // (Each row decides one person, so no two share a row; the rows are in
    // order already unless a name came twice.)
    auto byRow = [&](size_t a, size_t b) { return people_[a].decidedBy < people_[b].decidedBy; };
    if (!std::is_sorted(moves.begin(), moves.end(), byRow))
      std::sort(moves.begin(), moves.end(), byRow);
    if (moves.empty()) return;
    // Each manager takes its people at the end of its list, and is sorted
    // once they are all there: a stable sort of the people in the order
    // they came is the order that inserting each at its alphabetical place
    // gives, without shifting a long list for every one.
    std::vector<std::pair<Node*, Node*>> adoptions;
    adoptions.reserve(moves.size());
    std::vector<Node*> managers;
    std::vector<char> listed(people_.size(), 0);
    for (size_t i : moves) {
      const size_t manager = static_cast<size_t>(people_[i].parent);
      if (!listed[manager]) managers.push_back(people_[manager].node);
      listed[manager] = 1;
      adoptions.emplace_back(people_[i].node, people_[manager].node);
    }
    tree_.SetParents(adoptions);
    if (options_.wholeOrganisation) {
      // The people who share a manager with someone are sorted: their keys
      // are made in one go.
      std::vector<Node*> sorted;
      for (Node* manager : managers) {
        if (manager->ChildCount() > 1)
          sorted.insert(sorted.end(), manager->Children().begin(), manager->Children().end());
      }
      NodeTree::MakeSortKeys(sorted);
      for (Node* manager : managers) manager->SetSorted(true);
    }
  }

  // The person of a node, while no node has been removed (until then a
  // node's place in the collection is its person's place).
  Person& Of(const Node& node) { return people_[static_cast<size_t>(node.Index() - 1)]; }

  // Every node in the subtree of `root`, root first.
  static std::vector<Node*> Subtree(Node* root) {
    std::vector<Node*> nodes{root};
    for (size_t i = 0; i < nodes.size(); ++i) {
      for (Node* c : nodes[i]->Children()) nodes.push_back(c);
    }
    return nodes;
  }

  // Files what became of a top-level person who is not kept: one finding
  // per cause, with everyone lost under it.
  void ReportLeftOut(Person& p, long lost) {
    switch (p.fate) {
      case Fate::Duplicate:
        report_.repeated.push_back({std::string(p.name), p.row, p.laterRow});
        break;
      case Fate::UnknownManager: {
        const Person& decider = people_[static_cast<size_t>(p.decidedBy)];
        const std::string_view missing = *decider.manager;
        auto [it, inserted] = missingIndex_.emplace(missing, report_.missingManagers.size());
        if (inserted) report_.missingManagers.push_back({std::string(missing), {}, {}, 0, {}, {}});
        MissingManager& m = report_.missingManagers[it->second];
        m.rows.push_back(decider.row);
        m.people.emplace_back(p.name);
        m.lost += lost;
        break;
      }
      case Fate::InCircle: {
        const std::string& circle = circles_.at(static_cast<size_t>(p.node->Index() - 1));
        auto [it, inserted] = circleIndex_.emplace(circle, report_.circles.size());
        if (inserted) report_.circles.push_back({});
        ManagerCircle& c = report_.circles[it->second];
        c.names.emplace_back(p.name);
        c.rows.push_back(p.row);
        c.lost += lost;
        break;
      }
      default:
        break;
    }
  }

  // The names a missing manager was probably meant to be.
  void SuggestNames() {
    if (report_.missingManagers.empty()) return;
    std::vector<std::string> names;
    names.reserve(people_.size());
    for (const Person& p : people_) {
      if (p.fate != Fate::Duplicate) names.emplace_back(p.name);
    }
    NameSuggestions suggestions(names);
    // Looking for close names costs a comparison per name of a near length
    // for every missing manager: a list that names thousands of missing
    // managers gets the near misses only.
    const bool close = report_.missingManagers.size() * names.size() <= 20'000'000;
    for (MissingManager& m : report_.missingManagers) {
      // Nobody can report to themselves: their own names are no suggestion.
      auto own = [&m](const std::string& name) {
        return std::find(m.people.begin(), m.people.end(), name) != m.people.end();
      };
      m.sameLetters = suggestions.SameLetters(m.value);
      std::erase_if(m.sameLetters, own);
      if (m.sameLetters.empty() && close) {
        m.close = suggestions.Close(m.value, 3 + m.people.size());
        std::erase_if(m.close, own);
        if (m.close.size() > 3) m.close.resize(3);
      }
    }
  }

  void RemoveLeftOut() {
    // Nodes keep their places until the removal below; after it, the
    // missing symbols are known by node.
    for (const auto& [person, missing] : missingSymbolOf_)
      missingSymbolByNode_[people_[person].node] = missing;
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
      ReportLeftOut(p, static_cast<long>(Subtree(root).size()));
    }
    SuggestNames();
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

  // Files the missing symbol of a charted node, one finding per value.
  void NoteMissingSymbol(const Node& node) {
    auto it = missingSymbolByNode_.find(&node);
    if (it == missingSymbolByNode_.end()) return;
    const auto& [value, row] = it->second;
    auto [at, inserted] = missingSymbolIndex_.emplace(value, report_.missingSymbols.size());
    if (inserted) report_.missingSymbols.push_back({value, {}});
    report_.missingSymbols[at->second].rows.push_back(row);
  }

  void Finish() {
    report_.people = static_cast<long>(people_.size());
    if (tree_.Count() > 0) {
      // The layout charts the tree of the first node, or every tree when
      // all are asked for.
      const Node* first = tree_.Item(1).Root();
      for (Node* root : tree_.Roots()) {
        const std::vector<Node*> nodes = Subtree(root);
        const long size = static_cast<long>(nodes.size());
        const bool charted = root == first || (options_.wholeOrganisation && options_.allTrees);
        if (options_.wholeOrganisation)
          report_.heads.push_back({root->Text(), headRows_.at(root), size, charted});
        if (!charted) continue;
        report_.charted += size;
        if (!missingSymbolByNode_.empty()) {
          for (Node* node : nodes) NoteMissingSymbol(*node);
        }
        if (size > kMaxPeople)
          throw Failure(6, "the chart would hold " + CountText(size) + " people (under " +
                               Quote(root->Text()) + "); a chart holds at most 32,767");
      }
    }
    if (!report_.missingSymbols.empty()) {
      report_.availableSymbols = symbols_.Available();
      report_.missingSymbolsDefaulted = source_.missingSymbolsGetDefault;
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
  LoadReport& report_;
  int nameColumn_ = -1, managerColumn_ = -1, symbolColumn_ = -1, label1Column_ = -1,
      label2Column_ = -1;
  size_t labelBytes_ = 0;       // all label text so far
  std::vector<Person> people_;  // one per node, in collection order
  NameIndex byName_;            // the last row of each name
  std::unordered_map<size_t, std::string> circles_;
  std::unordered_map<std::string, std::vector<std::string_view>> byLoose_;  // loose form: names
  std::unordered_map<std::string_view, size_t> missingIndex_;  // missing manager: finding
  std::unordered_map<std::string, size_t> circleIndex_;        // circle: finding
  SymbolResolver symbols_{source_.dataFolder, source_.hostSymbolFolder};
  struct SymbolCell {
    std::string keyText;  // the file as the Keys write it
    bool found = false;   // else the cell names no symbol file
  };
  std::unordered_map<std::string_view, SymbolCell> symbolCells_;               // by cell text
  const std::pair<const std::string_view, SymbolCell>* lastSymbol_ = nullptr;  // the row before's
  // Cells that name no symbol file, with their rows: by person, then by node.
  std::unordered_map<size_t, std::pair<std::string, long>> missingSymbolOf_;
  std::unordered_map<const Node*, std::pair<std::string, long>> missingSymbolByNode_;
  std::unordered_map<std::string, size_t> missingSymbolIndex_;  // value: finding
  std::vector<Node*> kept_;
  std::unordered_map<const Node*, long> headRows_;  // the rows of the heads kept
  Node* top_ = nullptr;
};

}  // namespace

bool LoadTree(RecordSet& rsDataSource, const ChartOptions& options, const TreeSource& source,
              NodeTree& tvwHierarchy, MessageLog& log, LoadReport* report) {
  LoadReport own;
  LoadReport& findings = report ? *report : own;
  const bool loaded = Trap("zutTavlen.frmWizard:LoadTree", [&] {
    Loader(rsDataSource, options, source, tvwHierarchy, findings).Run();
  });
  if (loaded) WriteLoadReport(findings, log);
  return loaded;
}

TreeSource DataFileTreeSource(const std::string& typedPath, const std::string& foundPath,
                              const std::string& hostSymbolFolder) {
  std::string folder = foundPath.find('/') == std::string::npos ? "." : StripFileName(foundPath);
  if (folder.empty()) folder = "/";
  return {typedPath, folder, hostSymbolFolder};
}

}  // namespace tavlen
