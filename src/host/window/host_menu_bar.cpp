#include "host/window/host_menu_bar.h"

#include <QMenu>
#include <algorithm>

namespace tavlen::host {

namespace {
// Marks the actions that show entries of the model, so that a sync can take
// them out again; the host's own actions do not carry it.
const char* const kEntryProperty = "tavlenMenuEntry";

QString CaptionOf(const EmbeddedMenuItem& item) { return QString::fromStdString(item.Caption()); }
}  // namespace

HostMenuBar::HostMenuBar(QMenuBar* bar, std::shared_ptr<EmbeddedMenuCollection> model,
                         std::function<void(const std::string&)> run)
    : QObject(bar), bar_(bar), model_(std::move(model)), run_(std::move(run)) {}

void HostMenuBar::SetOwnActions(const HostMenuItem* item, QList<QAction*> actions) {
  own_[item] = std::move(actions);
}

QMenu* HostMenuBar::MenuOf(const HostMenuItem* item) const {
  auto it = menus_.find(item);
  return it == menus_.end() ? nullptr : it->second.second;
}

void HostMenuBar::Sync() {
  // Menus whose model menu is gone go, the rest are kept and refilled.
  for (auto it = menus_.begin(); it != menus_.end();) {
    auto held = it->second.first.lock();
    const auto& items = model_->Items();
    if (!held || std::find(items.begin(), items.end(), held) == items.end()) {
      bar_->removeAction(it->second.second->menuAction());
      it->second.second->deleteLater();
      it = menus_.erase(it);
    } else {
      ++it;
    }
  }
  bar_->clear();
  for (const auto& item : model_->Items()) {
    auto [it, added] = menus_.try_emplace(item.get(), item, nullptr);
    if (added) {
      QMenu* menu = new QMenu(bar_);
      std::weak_ptr<EmbeddedMenuItem> weak = item;
      connect(menu, &QMenu::aboutToShow, this, [this, menu, weak] {
        if (auto alive = weak.lock()) Fill(menu, alive);
      });
      it->second.second = menu;
    }
    Fill(it->second.second, item);
    bar_->addMenu(it->second.second);
  }
}

void HostMenuBar::Fill(QMenu* menu, const std::shared_ptr<EmbeddedMenuItem>& item) {
  menu->setTitle(CaptionOf(*item));
  // Taken out with deleteLater: a sync can run from an entry's own trigger.
  for (QAction* action : menu->actions()) {
    menu->removeAction(action);
    if (!action->property(kEntryProperty).toBool()) continue;
    if (action->menu())
      action->menu()->deleteLater();  // a submenu, which owns its action
    else
      action->deleteLater();
  }
  auto own = own_.find(item.get());
  if (own != own_.end()) menu->addActions(own->second);
  const auto& entries = item->EntryList()->Items();
  if (entries.empty()) return;
  if (own != own_.end() && !own->second.isEmpty()) {
    QAction* separator = menu->addSeparator();
    separator->setProperty(kEntryProperty, true);
  }
  for (const auto& entry : entries) {
    QAction* action = nullptr;
    if (entry->EntryList()->Count() > 0) {
      QMenu* sub = new QMenu(menu);
      Fill(sub, entry);
      action = sub->menuAction();
      menu->addAction(action);
    } else {
      action = menu->addAction(CaptionOf(*entry));
      const std::string progId = entry->ProgId();
      connect(action, &QAction::triggered, this, [this, progId] { run_(progId); });
    }
    action->setProperty(kEntryProperty, true);
  }
}

}  // namespace tavlen::host
