#pragma once

#include "IntradayChartL2/theme/ThemeWindow.h"

namespace IntradayChartL2 {

// The information strip's own decorations, as children of the strip: its
// inner panel and web cover, the link labels (white 12-pixel text, hand
// cursor), the fold button and the separator lines. Where each goes and what
// a click does is the strip's business; the theme colours them.
TThemeFormParts MakeInfoStripParts(QWidget& strip);

}  // namespace IntradayChartL2
