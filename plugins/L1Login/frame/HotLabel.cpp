/*
 * Forwards clicks and the pointer's coming and going to handlers that the label's owner sets.
 */
#include "L1Login/frame/HotLabel.h"

#include <QMouseEvent>

namespace L1Login {

THotLabel::THotLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
    : QLabel(text, parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
}

void THotLabel::mousePressEvent(QMouseEvent* event)
{
    // Taking the left press keeps it from the parent widget, and Qt then sends the matching
    // release here; other buttons pass on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void THotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run(onClick);
}

void THotLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    run(onEnter);
}

void THotLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    run(onLeave);
}

void THotLabel::run(const THandler& handler)
{
    if (handler && isEnabled())
        handler(*this);
}

}  // namespace L1Login
