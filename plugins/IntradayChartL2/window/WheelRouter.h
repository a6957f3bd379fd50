#pragma once

#include <QPoint>
#include <Qt>

#include <optional>

class QWidget;

namespace IntradayChartL2 {

// Offers a wheel turn to the control under the mouse inside a container of
// the chart window. The price panels, the level-2 lower grid, the quote grids
// and the news panel take it where they scroll (their ReceiveMouseWheel);
// any other control is searched for such a control in turn. The delta and
// the screen point travel as 16-bit values, as the controls' wheel messages
// carry them.
class TWheelRouter {
public:
    TWheelRouter(int wheelDelta, QPoint screenPos, Qt::KeyboardModifiers modifiers);

    // True when a control inside container took the turn.
    bool OfferTo(QWidget& container) const;

private:
    // Whether a control that scrolls by itself takes the turn (and then
    // hands it over); empty for any other control.
    std::optional<bool> ScrollingControlTakes(QWidget& control) const;
    void Deliver(QWidget& control) const;

    int delta_;
    QPoint screenPos_;
    Qt::KeyboardModifiers modifiers_;
};

}  // namespace IntradayChartL2
