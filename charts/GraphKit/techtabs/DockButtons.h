#pragma once

#include "GraphKit_export.h"

#include <QImage>
#include <QList>

#include <memory>

class QPainter;
class QPoint;

namespace GraphKit {

// The pictures of the two dock buttons at the right end of the indicator strip
// (TTechIndexTabs) and the composite strip (TCompositeTabs).
using TDockIconList = std::shared_ptr<const QList<QImage>>;

inline constexpr int DockIconSize = 18;

// The buttons are drawn only from a list of at least ten pictures.
GRAPHKIT_EXPORT bool HasDockIcons(const TDockIconList& icons);
// An 18 by 18 picture at at: 0 (off) or 1 (on), 8 and 9 under the pointer.
GRAPHKIT_EXPORT void DrawDockButton(QPainter& canvas, const QList<QImage>& icons, QPoint at, bool on, bool hot);

}  // namespace GraphKit
