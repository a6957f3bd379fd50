/*
 * Gathers theme log messages in a list from construction until destruction.
 */
#pragma once

#include "palettehub/ColorThemeInterface.h"

#include <QStringList>

// Collects the theme log for one test.
class ThemeLogCapture {
public:
    ThemeLogCapture()
    {
        palettehub::SetThemeLog([this](const QString& text) { lines.append(text); });
    }
    ~ThemeLogCapture() { palettehub::SetThemeLog({}); }
    // The installed handler captures this object's address; a copy's destructor would unset it
    // early.
    ThemeLogCapture(const ThemeLogCapture&) = delete;
    ThemeLogCapture& operator=(const ThemeLogCapture&) = delete;

    QStringList lines;
};
