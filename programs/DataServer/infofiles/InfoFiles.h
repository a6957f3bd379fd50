#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace dataserver {

class ContentFiles;
class Market;
struct Security;

// One request for an information packet, GGJJ\<kind>\<item>\...\<item>.dat:
// the items after the kind, case-folded as the client's path is, ".dat" taken
// off the last one.
struct InfoRequest {
    QDate tradingDay;
    QStringList items;
};

// Makes the packet of one kind; nothing when the request names no file (an
// unknown code, date or ID).
using InfoMaker = std::function<std::optional<QByteArray>(const Market& market, const InfoRequest& request)>;

// The packet makers by kind, the first component below GGJJ\ (compared
// case-folded).
class DATASERVER_EXPORT InfoKinds {
public:
    void add(const QString& kind, InfoMaker maker);
    const InfoMaker* find(QStringView kind) const;

private:
    QHash<QString, InfoMaker> makers_;
};

// Adds the information tree GGJJ\ to the content files. A packet is made when
// first asked for on a trading day and kept for that day, as far as a bound
// on the memory kept allows (a packet dropped is made again, the same). The
// market must outlive the files.
DATASERVER_EXPORT void addInfoFiles(ContentFiles& files, const Market& market);

// A date as the items and the lists of dates write it, "YYYY-MM-DD".
DATASERVER_EXPORT QString dateItemText(QDate day);
// The day an item names when it is exactly "YYYY-MM-DD"; nothing otherwise.
DATASERVER_EXPORT std::optional<QDate> dateOfItem(QStringView item);

// The A or B share of Shanghai or Shenzhen with this six-digit code; null for
// any other code.
DATASERVER_EXPORT const Security* infoCompany(const Market& market, QStringView code);
// The fund of either exchange with this six-digit code; null for any other.
DATASERVER_EXPORT const Security* infoFund(const Market& market, QStringView code);

}  // namespace dataserver
