/*
 * Sends made-up wheel turns to a TExPanel and checks which owner callbacks run and whether the
 * event comes back accepted. Turn delivers one event and returns that flag. The first test logs
 * the callbacks in call order, the second covers turns that nobody marks as handled.
 */
#include "ZorControl/kline/tech/vcl/ExPanel.h"

#include <QApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

bool Turn(TExPanel& panel, int delta)
{
    QWheelEvent event(QPointF(10, 20), QPointF(10, 20), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ShiftModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent returns after delivery, so the flag read next is final and the event can live on
    // the stack.
    QApplication::sendEvent(&panel, &event);
    return event.isAccepted();
}

TEST(TechExPanel, WheelTurnsReachTheOwner)
{
    struct Case {
        int delta;
        bool wheelHandles;
        const char* calls;
        bool accepted;
    } const cases[] = {
        {120, false, "wheel 120,up", true},
        {-240, false, "wheel -240,down", true},
        {120, true, "wheel 120", true},  // handled: no up or down
    };
    for (const Case& c : cases) {
        TExPanel panel;
        QStringList calls;
        panel.OnMouseWheel = [&](QObject* sender, Qt::KeyboardModifiers shift, int delta, QPoint pos, bool& handled) {
            EXPECT_EQ(sender, &panel);
            EXPECT_EQ(shift, Qt::ShiftModifier);
            EXPECT_EQ(pos, QPoint(10, 20));
            calls << QStringLiteral("wheel %1").arg(delta);
            // This flag decides whether up or down follows: a turn of 120 logs "wheel 120,up" with
            // false and "wheel 120" alone with true.
            handled = c.wheelHandles;
        };
        panel.OnMouseWheelUp = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool& handled) {
            calls << QStringLiteral("up");
            handled = true;
        };
        panel.OnMouseWheelDown = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool& handled) {
            calls << QStringLiteral("down");
            handled = true;
        };
        EXPECT_EQ(Turn(panel, c.delta), c.accepted);
        EXPECT_EQ(calls.join(QLatin1Char(',')), QString::fromLatin1(c.calls));
    }
}

TEST(TechExPanel, AnUnhandledTurnGoesOnToTheParent)
{
    TExPanel panel;
    EXPECT_FALSE(Turn(panel, 120));
    // Having a handler is not enough: this one leaves handled alone, so the turn stays unaccepted.
    panel.OnMouseWheelUp = [](QObject*, Qt::KeyboardModifiers, QPoint, bool&) {};
    EXPECT_FALSE(Turn(panel, 120));
}

}  // namespace
}  // namespace ZorControl
