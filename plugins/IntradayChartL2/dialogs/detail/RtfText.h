#pragma once

#include <QByteArray>
#include <QString>

namespace IntradayChartL2 {

// The text of a rich-text (RTF) document: paragraphs and line breaks as line
// feeds, Unicode and GBK characters decoded, formatting and the font,
// colour, style and information tables left out.
QString RtfPlainText(const QByteArray& rtf);

}  // namespace IntradayChartL2
