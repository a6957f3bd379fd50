#pragma once

#include <QString>

#include <ostream>

// Readable QStrings in test failures. Google Test finds it beside QString in
// the global namespace.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
