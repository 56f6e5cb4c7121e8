/*
 * Turns members of a placed symbol into dotted paths and back by walking the member tree. Each
 * level adds one number that starts at 1, so the writer's paths lead the reader to the same
 * members as long as the symbol's definition gives the same tree.
 */
#include "host/zut_member_paths.h"

#include "host/zut_numbers.h"

namespace tavlen::host::zut {

namespace {
using Members = std::span<MemberObject>;

std::string Join(const std::string& prefix, size_t index) {
  return (prefix.empty() ? "" : prefix + ".") + std::to_string(index + 1);
}

bool Find(std::span<const MemberObject> members, const HostDrawingObject* member,
          const std::string& prefix, std::string& path) {
  for (size_t i = 0; i < members.size(); ++i) {
    std::string here = Join(prefix, i);
    // Members are compared by address, so an equal copy elsewhere is not found.
    if (&members[i] == member || Find(members[i].Members(), member, here, path)) {
      // The innermost call sets the path first and the outer ones leave it alone: for the first
      // member of the third, "3.1" stays and "3" does not replace it.
      if (path.empty()) path = here;
      return true;
    }
  }
  return false;
}

void Visit(Members members, const std::string& prefix,
           const std::function<void(const std::string&, MemberObject&)>& visit) {
  for (size_t i = 0; i < members.size(); ++i) {
    std::string here = Join(prefix, i);
    if (members[i].Element().kind == ElementKind::Text) visit(here, members[i]);
    Visit(members[i].Members(), here, visit);
  }
}
}  // namespace

std::string MemberPath(const PlacedSymbol& symbol, const HostDrawingObject* member) {
  std::string path;
  if (member) Find(symbol.Members(), member, "", path);
  return path;
}

void ForEachText(PlacedSymbol& symbol,
                 const std::function<void(const std::string& path, MemberObject&)>& visit) {
  Visit(symbol.Members(), "", visit);
}

std::shared_ptr<MemberObject> MemberAt(PlacedSymbol& symbol, std::string_view path) {
  Members members = symbol.Members();
  MemberObject* at = nullptr;
  while (true) {
    size_t dot = path.find('.');
    std::optional<long> index = ParseInteger(path.substr(0, dot));
    // Each round takes one number: "3.1" picks member 3, then member 1 of its members. An empty
    // piece, as in "3.", is no integer and ends in null.
    if (!index || *index < 1 || static_cast<size_t>(*index) > members.size()) return nullptr;
    at = &members[static_cast<size_t>(*index - 1)];
    if (dot == std::string_view::npos) return at->Shared();
    path.remove_prefix(dot + 1);
    members = at->Members();
  }
}

}  // namespace tavlen::host::zut
