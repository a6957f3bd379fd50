#pragma once

// The text rules of the group files: names that may become file names, the
// code number a group line starts with, and the list helpers of the groups.

#include "QuoteStore_export.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace QuoteStore {

// A name typed by the user (a group or block) or the login name, as the last
// component of a path: not empty, no separator, no "..", no control
// character and none of \ / : * ? " < > |.
QUOTESTORE_EXPORT bool IsSafeGroupName(const QString& name);

// The code number a group line starts with, before its first ';': a
// four-character field is an old Shenzhen code ("0" gives 1000000 + code, "2"
// 1200000 + code mod 1000, "4" 1180000 + code, any other is skipped); a
// six-digit field below 399000 is a Shenzhen code (1000000 added); any other
// field is the code number itself. 0 for a line to skip.
QUOTESTORE_EXPORT int GroupLineCodeNum(const QString& line);

// The pieces of text between the separators, the last one included (an empty
// one too); the list stays unchanged when the text or the separator is empty.
QUOTESTORE_EXPORT void SplitString(const QString& text, const QString& separator, QStringList& list);

// The codes without 0 and without repeats, first occurrences in their order.
QUOTESTORE_EXPORT std::vector<int> DeleteRepeatData(const std::vector<int>& codes);

// The code of a security as the server's stock list names it: the six digits
// of the code number, or "HK" and five digits for the A+H code numbers above 3000000.
QUOTESTORE_EXPORT QString ServerListCode(int codeNum);

// The reverse for a list entry: "HK" and digits give 3000000 + the number,
// six digits the code number (with 1000000 added for a Shenzhen market
// type); 0 for any other text.
QUOTESTORE_EXPORT int CodeNumOfServerListCode(const QString& code, int marketType);

}  // namespace QuoteStore
