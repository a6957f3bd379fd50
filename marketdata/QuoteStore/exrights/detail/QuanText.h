#pragma once

// Ex-rights events given as text lines, one event a line:
// "date,bonus,transfer,cash,rights,rights price,mark".

#include "QuoteStore_export.h"
#include "QuoteStore/exrights/detail/QuanData.h"

#include <QStringList>

namespace QuoteStore {

// The events of the lines, in line order. Six times the text up to the first
// comma is the next field and the rest, cut to 100 characters, is split
// further; what remains is the mark. A date that is no number is 0; a mark of
// 1 sets the text mark. Throws classlib::ConvertError when an amount is no
// number and std::range_error for a negative date or an amount beyond Single.
QUOTESTORE_EXPORT TQuanData QuanDataFromLines(const QStringList& lines);

}  // namespace QuoteStore
