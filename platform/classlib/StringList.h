#pragma once

#include "classlib_export.h"

#include <QChar>
#include <QString>
#include <QStringList>

// A string list as one line of text, and the "name=value" lines of a list,
// with the rules of the class library's string lists.
namespace classlib {

// Items joined by the delimiter. An item holding a blank or control
// character, the quote or the delimiter is quoted, with its quotes doubled.
// A list of exactly one empty item becomes two quotes.
CLASSLIB_EXPORT QString delimitedText(const QStringList& items, QChar delimiter = u',', QChar quote = u'"');

// The reverse of delimitedText, lenient like the class library: unquoted
// blanks separate items too, an unclosed quote takes the rest of the text,
// and a delimiter at the very end adds an empty item.
CLASSLIB_EXPORT QStringList fromDelimitedText(QStringView text, QChar delimiter = u',', QChar quote = u'"');

// The reverse of delimitedText with the class library's strict delimiter: only
// the delimiter separates items, so blanks stay inside them; quoting is read as
// by fromDelimitedText.
CLASSLIB_EXPORT QStringList fromStrictDelimitedText(QStringView text, QChar delimiter = u',', QChar quote = u'"');

inline QString commaText(const QStringList& items) { return delimitedText(items); }
inline QStringList fromCommaText(QStringView text) { return fromDelimitedText(text); }

// The text after the first '=' of the first line whose name matches, in any
// letter case; empty when no line matches.
CLASSLIB_EXPORT QString valueOf(const QStringList& lines, QStringView name);

// The text before the first '='; empty when the line has none.
CLASSLIB_EXPORT QString nameOf(QStringView line);

}  // namespace classlib
