#include "ZorControl/kline/tech/draw/TechDraw.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"

namespace ZorControl::TechDraw {

bool DrawInterface(TTechPaneData& pane, const QRect& client)
{
    if (pane.ViewEndPos >= int(pane.HisData.size()))
        return false;
    pane.PaneRect = {client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    return true;
}

void DrawTechCoor(QPainter&, const TTechPaneData&, const QString&) {}

void DrawTechAreaZero(QPainter&, const TTechPaneData&, int, TColor, bool, float) {}

}  // namespace ZorControl::TechDraw
