#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace KeyPilot {

// Where the wizard opens over the main window: at the saved position, or at
// the main window's bottom right corner when a saved value is not a number or
// lies beyond the right or bottom edge (less 2).
QPoint KeyWizardPosition(const QRect& mainWindow, QSize wizard, const QString& savedLeft, const QString& savedTop);

}  // namespace KeyPilot
