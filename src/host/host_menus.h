#pragma once
// The embedded host's menus. The application's collection starts with the
// menus File, Edit, View, Tools and Help in the user's language ("Tools",
// "Extras", "ツール"). A menu's name is its plain text, which add-ins look
// it up by; the accelerator belongs to its caption only ("&Tools").
// Entries added to a menu are named and captioned by the text they are
// added with, and keep the programmatic identifier of the command they
// start.

#include <memory>
#include <string>
#include <vector>

#include "hostif/host_menu.h"

namespace tavlen::host {

class EmbeddedMenuCollection;

class EmbeddedMenuItem : public HostMenuItem,
                         public std::enable_shared_from_this<EmbeddedMenuItem> {
 public:
  EmbeddedMenuItem(std::string name, std::string caption, std::string progId,
                   std::weak_ptr<EmbeddedMenuCollection> parent);

  std::string Name() const override { return name_; }
  // What a window shows, with "&" before the accelerator's letter.
  const std::string& Caption() const { return caption_; }
  std::shared_ptr<HostMenuCollection> Entries() override;
  std::shared_ptr<HostMenuCollection> Parent() override;
  void Remove() override;

  const std::string& ProgId() const { return progId_; }
  std::shared_ptr<EmbeddedMenuCollection> EntryList() const { return entries_; }

 private:
  std::string name_;
  std::string caption_;
  std::string progId_;
  std::weak_ptr<EmbeddedMenuCollection> parent_;
  std::shared_ptr<EmbeddedMenuCollection> entries_;
};

class EmbeddedMenuCollection : public HostMenuCollection,
                               public std::enable_shared_from_this<EmbeddedMenuCollection> {
 public:
  explicit EmbeddedMenuCollection(std::string name) : name_(std::move(name)) {}
  // The host's menus in the language `language` ("en", "de", "ja"; any
  // other gives English).
  static std::shared_ptr<EmbeddedMenuCollection> StandardMenus(const std::string& language);

  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
  std::shared_ptr<HostMenuItem> Item(int32_t index) override;
  std::shared_ptr<HostMenuItem> Find(const std::string& name) override;
  std::shared_ptr<HostMenuItem> AddEntry(const std::string& caption,
                                         const std::string& progId) override;
  std::string Name() const override { return name_; }

  void Erase(const EmbeddedMenuItem* item);
  const std::vector<std::shared_ptr<EmbeddedMenuItem>>& Items() const { return items_; }

 private:
  std::string name_;
  std::vector<std::shared_ptr<EmbeddedMenuItem>> items_;
};

}  // namespace tavlen::host
