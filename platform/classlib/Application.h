#pragma once

#include "classlib_export.h"

#include <exception>

// What the class library's Application object told every unit: the
// terminating flag and processing pending messages. Its user-interface part,
// the main form and the title, is in classlib/gui/ApplicationGui.h.
namespace classlib::Application {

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
