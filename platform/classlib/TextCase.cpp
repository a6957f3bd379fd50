/*
 * Adds 32 to each UTF-16 unit from A to Z, whatever the locale.
 */
#include "classlib/TextCase.h"

namespace classlib {

QString asciiLower(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

}  // namespace classlib
