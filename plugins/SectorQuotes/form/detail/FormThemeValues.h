#pragma once

// What the quote form hands from its theme to the owner-drawn table and the
// information pane.

#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/theme/ThemeValues.h"

#include <QImage>
#include <QVector>

namespace palettehub {
class IFontSet;
}

namespace SectorQuotes {

class TDrawDetail;

// The table's colours of the form's theme.
TDetailColors DetailColorsOf(const TQuoteFormColors& colors);
// The mine marker of the table's rows: a red square of 7 by 7 pixels.
QImage MinePicture();
// The picture list of the fold button and the like, as images.
QVector<QImage> SystemImages(const TQuoteFormPictures& pictures);
// The table's four fonts of the font set: "content", "sysbold", "songnormal", "songbold".
void ApplyTableFonts(TDrawDetail& table, palettehub::IFontSet& fonts);

}  // namespace SectorQuotes
