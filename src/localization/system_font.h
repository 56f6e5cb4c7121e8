#pragma once
// The face of the system's general interface font. Needs a running
// QGuiApplication, so only the window and the host include this; the rest
// of the engine takes the face as a parameter.

#include <QFont>
#include <QFontDatabase>
#include <string>

namespace tavlen {

inline std::string SystemInterfaceFace() {
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
}

}  // namespace tavlen
