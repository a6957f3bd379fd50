#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

namespace IntradayChartL2 {

// Gives every wheel turn over a page (the page or any widget inside it) to a
// handler before the widget under the mouse sees it, the way a form's wheel
// handler comes first; a turn the handler hands on to a control passes
// through. Main thread only.
class TWheelCatcher : public QObject {
public:
    // The turn's sender, modifiers, delta and point on the screen; the handler
    // sets handled when the turn is used up.
    using THandler = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int wheelDelta,
                                        QPoint mousePos, bool& handled)>;

    TWheelCatcher(QWidget& page, THandler handler);
    ~TWheelCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnPage(QObject* watched) const;

    QPointer<QWidget> page_;
    THandler handler_;
    bool handling_ = false;
};

}  // namespace IntradayChartL2
