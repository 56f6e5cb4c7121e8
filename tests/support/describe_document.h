#pragma once
// All that an embedded document holds, as text: sheets and their set-up,
// every symbol with its place, bounds and members, every connector with its
// ends. Two documents alike describe alike.

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/embedded_host.h"
#include "host/host_objects.h"

namespace tavlen::host {

// Every member of `members`, depth first: its kind, index and text.
inline void DescribeMembers(std::span<const MemberObject> members, std::ostream& out) {
  for (const MemberObject& m : members) {
    out << " [" << m.Type() << "#" << m.Index();
    if (m.Element().kind == ElementKind::Text) out << " \"" << m.Text() << "\"";
    DescribeMembers(m.Members(), out);
    out << "]";
  }
}

// All that a document holds, as text; two documents alike describe alike.
inline std::string Describe(const EmbeddedDocument& document) {
  std::ostringstream out;
  out.precision(17);
  out << "current " << (document.Current() ? document.Current()->Name() : "-") << "\n";
  for (const auto& sheet : document.SheetList()) {
    const EmbeddedSetup& s = sheet->SetupValues();
    out << "sheet " << sheet->Name() << " flag " << sheet->SheetFlag() << " size " << s.SizeCode()
        << " " << s.Flag() << " " << s.Width() << "x" << s.Height() << " custom " << s.CustomWidth()
        << "x" << s.CustomHeight() << "\n";
    std::map<const HostDrawingObject*, int32_t> index;
    for (const auto& p : sheet->Symbols()) {
      index[p.get()] = p->Index();
      QRectF b = p->Bounds();
      out << " symbol " << p->Index() << " " << p->File() << " at " << p->Origin().x() << ","
          << p->Origin().y() << " bounds " << b.left() << "," << b.top() << " " << b.width() << "x"
          << b.height() << " source " << p->Definition()->source.size();
      DescribeMembers(p->Members(), out);
      out << "\n";
    }
    for (const auto& c : sheet->Connectors()) {
      out << " connector " << c->Setting(1) << " " << c->Setting(2);
      for (int end = 0; end < 2; ++end) {
        const EmbeddedConnector::End& e = c->EndAt(end);
        if (!e.symbol) continue;
        QPointF at = c->EndPoint(end);
        out << " end " << end << " on " << index[e.symbol.get()] << " point "
            << (e.connectPoint ? e.connectPoint->Index() : 0) << " mode " << e.mode << " at "
            << at.x() << "," << at.y();
      }
      out << "\n";
    }
  }
  return out.str();
}

}  // namespace tavlen::host
