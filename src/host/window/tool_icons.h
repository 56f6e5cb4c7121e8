#pragma once
// The toolbar's icons for export and the View commands, drawn here: the desktop's icon theme
// may have none, and the style's standard icons hold no zoom pictures.

#include <QIcon>

namespace tavlen::host {

enum class ToolIcon { Export, ZoomIn, ZoomOut, FitToWindow, ActualSize };

QIcon DrawnIcon(ToolIcon icon);

}  // namespace tavlen::host
