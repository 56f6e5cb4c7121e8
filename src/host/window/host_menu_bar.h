#pragma once
// Mirrors the embedded host's menu model into a window's menu bar: one menu
// per menu of the model, in its order, holding the host's own actions for it
// followed by the entries that add-ins put there. Sync again after anything
// that may have added or taken out entries; a menu also syncs itself each
// time it opens.

#include <QList>
#include <QMenuBar>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/embedded_host.h"

namespace tavlen::host {

class HostMenuBar : public QObject {
  Q_OBJECT

 public:
  // `run` is called with the programmatic identifier of a picked entry.
  HostMenuBar(QMenuBar* bar, std::shared_ptr<EmbeddedMenuCollection> model,
              std::function<void(const std::string&)> run);

  // The host's own actions shown at the top of the model's menu `item`.
  void SetOwnActions(const HostMenuItem* item, QList<QAction*> actions);
  void Sync();

  // The menu shown for a menu of the model (null when it is not shown).
  QMenu* MenuOf(const HostMenuItem* item) const;

 private:
  void Fill(QMenu* menu, const std::shared_ptr<EmbeddedMenuItem>& item);

  QMenuBar* bar_;
  std::shared_ptr<EmbeddedMenuCollection> model_;
  std::function<void(const std::string&)> run_;
  std::map<const HostMenuItem*, QList<QAction*>> own_;
  // The menu of each menu of the model, kept while the model holds it.
  std::map<const HostMenuItem*, std::pair<std::weak_ptr<EmbeddedMenuItem>, QMenu*>> menus_;
};

}  // namespace tavlen::host
