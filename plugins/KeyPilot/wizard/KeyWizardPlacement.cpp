#include "KeyPilot/wizard/KeyWizardPlacement.h"

namespace KeyPilot {
namespace {

constexpr int kRightMargin = 5;
constexpr int kBottomMargin = 25;
constexpr int kEdgeSlack = 2;

// The saved coordinate, or the corner's when it is not a number or lies beyond the edge.
int coordinate(const QString& saved, int edge, int extent, int margin)
{
    const int corner = edge - extent - margin;
    bool isNumber = false;
    const int value = saved.trimmed().toInt(&isNumber);
    if (!isNumber || value > edge - kEdgeSlack)
        return corner;
    return value;
}

}  // namespace

QPoint KeyWizardPosition(const QRect& mainWindow, QSize wizard, const QString& savedLeft, const QString& savedTop)
{
    const int right = mainWindow.left() + mainWindow.width();
    const int bottom = mainWindow.top() + mainWindow.height();
    return {coordinate(savedLeft, right, wizard.width(), kRightMargin),
            coordinate(savedTop, bottom, wizard.height(), kBottomMargin)};
}

}  // namespace KeyPilot
