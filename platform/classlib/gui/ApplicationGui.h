#pragma once

#include "classlibgui_export.h"

#include <QString>

class QWidget;

// What the class library's Application object told the units that show
// windows: the main form and the title.
namespace classlib::Application {

// The window that owns message boxes and receives the host's progress messages;
// none until the host sets it.
CLASSLIBGUI_EXPORT QWidget* mainForm();
CLASSLIBGUI_EXPORT void setMainForm(QWidget* form);

// The application's title (its display name, else its name).
CLASSLIBGUI_EXPORT QString title();

}  // namespace classlib::Application
