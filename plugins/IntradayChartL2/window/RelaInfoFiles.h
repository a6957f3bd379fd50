#pragma once

#include "IntradayChartL2_export.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace IntradayChartL2 {

struct TInfoCodeFacts;

// One record of a downloaded news list.
struct TRelaInfoItem {
    QString Title;
    QString PublDate;
    QString Media;
    QString ID;
};

// The records of a news list packet in file order; nothing for bytes that are
// no data packet with a title and a date field. Absent other fields read as empty.
INTRADAYCHARTL2_EXPORT std::optional<std::vector<TRelaInfoItem>> ReadRelaInfoItems(QByteArrayView packet);

// The news panel's line of an item: the trimmed title (only what follows its
// first "]" when it has one), a tab, the publication date.
INTRADAYCHARTL2_EXPORT QString RelaInfoRow(const TRelaInfoItem& item);

// Whether a news file (its path or name) is the current security's: its name
// without the extension is "NewsList" for an index, the code for a Shanghai
// code, the code without its leading "1" for a Shenzhen one; any name for
// other securities.
INTRADAYCHARTL2_EXPORT bool RelaInfoFileMatches(const QString& file, const TInfoCodeFacts& code);

// An item ID from a downloaded list may become a file name on the server and
// in the download folder: one plain path component, nothing else.
INTRADAYCHARTL2_EXPORT bool IsRelaInfoId(const QString& id);

}  // namespace IntradayChartL2
