#pragma once

#include "classlib_export.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>

// What the class library's Application object told every unit: the main form,
// the title, the terminating flag, and processing pending messages.
namespace classlib::Application {

// The window that owns message boxes and receives the host's progress messages;
// none until the host sets it.
CLASSLIB_EXPORT QWidget* mainForm();
CLASSLIB_EXPORT void setMainForm(QWidget* form);

// The application's title (its display name, else its name).
CLASSLIB_EXPORT QString title();

// Set when the application is shutting down; waits that keep the user
// interface responsive give up then.
CLASSLIB_EXPORT bool terminated();
CLASSLIB_EXPORT void terminate();

// Handles the events waiting for the calling thread.
CLASSLIB_EXPORT void processMessages();

}  // namespace classlib::Application

namespace classlib {

// Ends the current operation without any message: guarded routines let it pass
// silently, as the class library's Abort did.
class CLASSLIB_EXPORT EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace classlib
