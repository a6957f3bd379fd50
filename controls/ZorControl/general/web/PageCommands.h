#pragma once

#include "ZorControl_export.h"

#include <QHash>
#include <QString>

#include <optional>

namespace ZorControl {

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
