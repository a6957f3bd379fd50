/*
 * Forwards the keyboard input of a frameless tool window to the main form and lets the window
 * system carry out a drag begun with the left button.
 */
#include "IntradayChartL2/fly/FloatingForm.h"

#include "classlib/gui/ApplicationGui.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace IntradayChartL2 {

namespace {

void PostKeyToMainForm(const QKeyEvent& event)
{
    // The copy is made on the heap because postEvent takes ownership and deletes it after
    // delivery, whereas Qt's own event does not outlive the handler.
    if (QWidget* mainForm = classlib::Application::mainForm())
        QCoreApplication::postEvent(mainForm, new QKeyEvent(event.type(), event.key(), event.modifiers(),
                                                            event.text(), event.isAutoRepeat()));
}

}  // namespace

TFloatingForm::TFloatingForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TFloatingForm::keyPressEvent(QKeyEvent* event) { PostKeyToMainForm(*event); }

void TFloatingForm::keyReleaseEvent(QKeyEvent* event) { PostKeyToMainForm(*event); }

void TFloatingForm::mousePressEvent(QMouseEvent* event)
{
    // windowHandle is null until the native window exists.
    if (event->buttons().testFlag(Qt::LeftButton) && windowHandle())
        windowHandle()->startSystemMove();
}

}  // namespace IntradayChartL2
