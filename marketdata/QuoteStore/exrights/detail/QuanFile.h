#pragma once

// The quan file: a data packet with one row per ex-rights event of every
// security, as the data server publishes it.

#include "QuoteStore_export.h"
#include "QuoteStore/exrights/detail/QuanData.h"

#include <QString>

namespace QuoteStore {

// Where the data centre keeps the quan file, under the work data folder.
inline constexpr char16_t QuanFileName[] = u"Config\\QG.dat";

// Reads a quan file (a Windows-style path is accepted). The entries come by
// security code, descending, and each entry's events by date, newest first.
// A missing file gives an empty list. A row whose date or amount is out of
// range or not a number is skipped and logged; the other rows are read.
// Throws classlib::DataSetError when the file is not a whole data packet or
// lacks one of the columns.
QUOTESTORE_EXPORT TQuan ReadQuan(const QString& fileName);

// The code number of a quan file's security code: Shenzhen codes (below
// 399999) get the Shenzhen offset 1000000; 0 for a code that is no positive
// number.
QUOTESTORE_EXPORT int QuanFileCodeNum(const QString& secuCode);

}  // namespace QuoteStore
