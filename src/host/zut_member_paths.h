#pragma once
// Members of a placed symbol named by their place, as .zut parts name them:
// "2" is the symbol's second member, "3.1" the first member of its third
// (a group). Indexes start at 1, like the members' own Index.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/host_objects.h"

namespace tavlen::host::zut {

// The path of `member` among the members of `symbol`, or "" when it is
// none of them.
std::string MemberPath(const PlacedSymbol& symbol, const HostDrawingObject* member);

// Calls `visit` for every text object among the members, in member order.
void ForEachText(PlacedSymbol& symbol,
                 const std::function<void(const std::string& path, MemberObject&)>& visit);

// The member at `path`, or null when the path names none.
std::shared_ptr<MemberObject> MemberAt(PlacedSymbol& symbol, std::string_view path);

}  // namespace tavlen::host::zut
