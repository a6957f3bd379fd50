#include "classlib/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <atomic>

namespace classlib::Application {
namespace {

QPointer<QWidget>& mainFormPointer()
{
    static QPointer<QWidget> form;
    return form;
}

std::atomic<bool> terminating{false};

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

bool terminated()
{
    return terminating.load();
}

void terminate()
{
    terminating.store(true);
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace classlib::Application
