#pragma once

#include "ZorControl_export.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace ZorControl {

// The address a page opens, as near to how the page wrote it as the engine's
// QUrl allows, for finding commands in it. Escapes are kept ("%E4%B8%AD"
// stays). A lone "%" in the address (a page's "%u4E2D") makes QUrl escape
// every "%" of it as "%25": such an address is given back unescaped.
ZORCONTROL_EXPORT QString PageAddressText(const QUrl& url);

// A page talks to the window that shows it by navigating to a command
// address ("http://ktlv.close/?..."), which may stand anywhere in the address
// the page opens. The text after the prefix (the address cut to start at the
// command, the prefix taken off) when the address holds the prefix, exactly as
// written; none otherwise.
ZORCONTROL_EXPORT std::optional<QString> PageCommandText(const QString& address, const QString& prefix);

// The "&"-separated name=value pairs of a command's text, values as written.
// A name given twice keeps its first value.
ZORCONTROL_EXPORT QHash<QString, QString> PageCommandPairs(const QString& text);

}  // namespace ZorControl
