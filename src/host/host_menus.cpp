/*
 * Builds and edits the embedded host's menu tree. A collection owns its items and each item owns a
 * collection of its own entries, while the way back up is a weak pointer, so the tree holds no
 * ownership cycle. StandardMenus fills the top level, AddEntry appends to a collection, and an
 * item's Remove takes it out of the one that holds it. A collection must be owned by a shared_ptr
 * for that way up to work.
 */
#include "host/host_menus.h"

#include <algorithm>

#include "hostif/trap.h"

namespace tavlen::host {

// The entries' collection takes its name from the member name_, which is declared first and so
// already set; the parameter has been moved from by then.
EmbeddedMenuItem::EmbeddedMenuItem(std::string name, std::string caption, std::string progId,
                                   std::weak_ptr<EmbeddedMenuCollection> parent)
    : name_(std::move(name)),
      caption_(std::move(caption)),
      progId_(std::move(progId)),
      parent_(std::move(parent)),
      entries_(std::make_shared<EmbeddedMenuCollection>(name_)) {}

std::shared_ptr<HostMenuCollection> EmbeddedMenuItem::Entries() { return entries_; }

std::shared_ptr<HostMenuCollection> EmbeddedMenuItem::Parent() {
  auto parent = parent_.lock();
  if (!parent) throw Failure(91, "Object variable not set: the entry is not in a menu");
  return parent;
}

void EmbeddedMenuItem::Remove() {
  auto parent = parent_.lock();
  if (!parent) throw Failure(91, "Object variable not set: the entry is not in a menu");
  // The parent's list may hold the last reference, so Erase can destroy this item: parent_ is
  // cleared first and nothing is touched afterwards. A second Remove raises 91.
  parent_.reset();
  parent->Erase(this);
}

namespace {

struct MenuText {
  const char* name;
  const char* caption;
};

struct MenuBar {
  const char* language;
  MenuText menus[5];  // File, Edit, View, Tools, Help
};

constexpr MenuBar kMenuBars[] = {
    {"en",
     {{"File", "&File"},
      {"Edit", "&Edit"},
      {"View", "&View"},
      {"Tools", "&Tools"},
      {"Help", "&Help"}}},
    {"de",
     {{"Datei", "&Datei"},
      {"Bearbeiten", "&Bearbeiten"},
      {"Ansicht", "&Ansicht"},
      {"Extras", "E&xtras"},
      {"Hilfe", "&Hilfe"}}},
    {"ja",
     {{"ファイル", "ファイル(&F)"},
      {"編集", "編集(&E)"},
      {"表示", "表示(&V)"},
      {"ツール", "ツール(&T)"},
      {"ヘルプ", "ヘルプ(&H)"}}},
};

}  // namespace

std::shared_ptr<EmbeddedMenuCollection> EmbeddedMenuCollection::StandardMenus(
    const std::string& language) {
  const MenuBar* bar = &kMenuBars[0];
  for (const MenuBar& b : kMenuBars)
    if (language == b.language) bar = &b;
  auto menus = std::make_shared<EmbeddedMenuCollection>("");
  for (const MenuText& menu : bar->menus)
    menus->items_.push_back(std::make_shared<EmbeddedMenuItem>(menu.name, menu.caption, "", menus));
  return menus;
}

std::shared_ptr<HostMenuItem> EmbeddedMenuCollection::Item(int32_t index) {
  // Indices start at 1: with five menus, 5 gives items_[4], while 0 and 6 raise 9.
  if (index < 1 || static_cast<size_t>(index) > items_.size())
    throw Failure(9, "Subscript out of range: no menu " + std::to_string(index));
  return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<HostMenuItem> EmbeddedMenuCollection::Find(const std::string& name) {
  for (const auto& item : items_)
    if (item->Name() == name) return item;
  return nullptr;
}

std::shared_ptr<HostMenuItem> EmbeddedMenuCollection::AddEntry(const std::string& caption,
                                                               const std::string& progId) {
  items_.push_back(std::make_shared<EmbeddedMenuItem>(caption, caption, progId, weak_from_this()));
  return items_.back();
}

void EmbeddedMenuCollection::Erase(const EmbeddedMenuItem* item) {
  std::erase_if(items_, [item](const auto& i) { return i.get() == item; });
}

}  // namespace tavlen::host
