#pragma once

#include "ZorControl_export.h"

#include <QByteArray>
#include <QString>

namespace ZorControl {

// The text of a rich-text (RTF) document, as the read-only help and notes
// windows show it: paragraphs and line breaks as line feeds, Unicode and GBK
// characters decoded, formatting and the font, colour, style and information
// tables left out. Linear in the document's size, whatever it holds.
ZORCONTROL_EXPORT QString RtfPlainText(const QByteArray& rtf);

}  // namespace ZorControl
