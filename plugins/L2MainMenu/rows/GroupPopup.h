#pragma once

class QAction;
class QMenu;
class QWidget;

namespace L2MainMenu {

// A pop-up menu of a group's direct children, made when it opens: each entry
// is a copy of a child (caption, check mark, enabled, visible, radio look)
// that runs the child when chosen. Groups among the children are plain
// entries. The menu belongs to parent.
QMenu* MakeGroupPopup(const QAction& group, QWidget* parent);

}  // namespace L2MainMenu
