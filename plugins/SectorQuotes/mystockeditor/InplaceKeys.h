#pragma once

// The characters the my-stock grid's in-place editor takes. Entry prices
// keep below 1000 with at most two decimals and six characters.

#include <QChar>
#include <QString>

namespace SectorQuotes {

// The editor's text as a key finds it: a text that is no number, or zero, is
// emptied first.
QString InplaceTextBeforeKey(const QString& text);

// Whether key goes into text (as InplaceTextBeforeKey left it) with the caret
// at caret (counted from 0). Backspace and Enter always pass; in the price
// column a second ".", a value above 999, a seventh character or a third
// decimal is refused; in every column only ".", the digits, Backspace and
// Enter pass.
bool InplaceKeyAccepted(const QString& text, int caret, QChar key, bool priceColumn);

}  // namespace SectorQuotes
