/*
 * Holds the process's one main window pointer in a QPointer, which turns null when that window is
 * destroyed, and falls back to the application name when the display name is empty.
 */
#include "classlib/gui/ApplicationGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace classlib::Application {
namespace {

QPointer<QWidget>& mainFormPointer()
{
    static QPointer<QWidget> form;
    return form;
}

}  // namespace

QWidget* mainForm()
{
    return mainFormPointer().data();
}

void setMainForm(QWidget* form)
{
    mainFormPointer() = form;
}

QString title()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

}  // namespace classlib::Application
