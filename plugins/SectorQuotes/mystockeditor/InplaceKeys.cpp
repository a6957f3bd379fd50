/*
 * Decides which keys may change the text of an in-place cell, without keeping any state.
 */
#include "SectorQuotes/mystockeditor/InplaceKeys.h"

namespace SectorQuotes {

namespace {

constexpr QChar InplaceBackspace = u'\b';
constexpr QChar InplaceEnter = u'\r';

bool InplaceIsControlKey(QChar key) { return key == InplaceBackspace || key == InplaceEnter; }

bool InplacePriceRefuses(const QString& text, int caret, QChar key)
{
    if (key == u'.' && text.contains(u'.'))
        return true;
    if (text.toDouble() > 999 || text.size() >= 6)
        return true;
    // Two decimals typed: no digit goes behind them.
    const qsizetype point = text.indexOf(u'.') + 1;
    // In "12.34" point is 3 and the size 5, so carets from 3 on are refused, while caret 2 still
    // allows a digit before the point. Without a point, point is 0.
    return point > 0 && point < text.size() - 1 && caret > text.size() - 3;
}

}  // namespace

QString InplaceTextBeforeKey(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && value != 0 ? text : QString();
}

bool InplaceKeyAccepted(const QString& text, int caret, QChar key, bool priceColumn)
{
    // Tested before the price limits, so that a full price can still be shortened or entered.
    if (InplaceIsControlKey(key))
        return true;
    if (priceColumn && InplacePriceRefuses(text, caret, key))
        return false;
    return key == u'.' || (key >= u'0' && key <= u'9');
}

}  // namespace SectorQuotes
