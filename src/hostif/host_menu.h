#pragma once
// The host's menus: menu collections, menus and their entries.

#include <cstdint>
#include <memory>
#include <string>

namespace tavlen {

class HostMenuCollection;

// A menu or a menu entry.
class HostMenuItem {
 public:
  virtual ~HostMenuItem() = default;
  // "name".
  virtual std::string Name() const = 0;
  // 7 get: its entry collection.
  virtual std::shared_ptr<HostMenuCollection> Entries() = 0;
  // 2 get: the collection that holds it.
  virtual std::shared_ptr<HostMenuCollection> Parent() = 0;
  // 8: takes the entry out of its menu.
  virtual void Remove() = 0;
};

// The application's menu collection, or a menu's entry collection.
class HostMenuCollection {
 public:
  virtual ~HostMenuCollection() = default;
  // "Count".
  virtual int32_t Count() const = 0;
  // "Item": index (1-based) -> member.
  virtual std::shared_ptr<HostMenuItem> Item(int32_t index) = 0;
  // 0: name -> member, or null.
  virtual std::shared_ptr<HostMenuItem> Find(const std::string& name) = 0;
  // 5: caption, programmatic identifier -> new menu entry.
  virtual std::shared_ptr<HostMenuItem> AddEntry(const std::string& caption,
                                                 const std::string& progId) = 0;
  // 2 get: the name of the menu.
  virtual std::string Name() const = 0;
};

}  // namespace tavlen
