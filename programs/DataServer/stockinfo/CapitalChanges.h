#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace dataserver {

class InfoKinds;
class Market;
struct Security;

// A company's shares at one moment, in shares. The circulating A and B shares
// are the company tables'; the rest of the total is held in Hong Kong (by the
// companies listed there too) or restricted, by the kinds of holder.
struct DATASERVER_EXPORT ShareCapital {
    static constexpr int restrictedKinds = 5;  // see restrictedKindName

    qint64 total = 0;
    qint64 aShares = 0;
    qint64 bShares = 0;
    qint64 hShares = 0;
    std::array<qint64, restrictedKinds> restricted{};

    qint64 circulating() const { return aShares + bShares + hShares; }
    qint64 restrictedShares() const { return total - circulating(); }

    bool operator==(const ShareCapital&) const = default;
};

// 国家持股, 国有法人持股, 境内法人持股, 境外法人持股, 高管持股.
DATASERVER_EXPORT QString restrictedKindName(int kind);

// One change of a company's share capital, on a trading day.
struct DATASERVER_EXPORT CapitalChange {
    QDate date;
    QString reason;  // "首发上市" for the listing
    ShareCapital capital;
    qint64 addedShares = 0;  // to the total before; the listing's whole total

    bool operator==(const CapitalChange&) const = default;
};

// A company's capital changes that its reports have shown by the trading
// day, oldest first: the listing with the capital the company tables showed
// then, and a change in each quarter after it whose report shows another
// total share capital, dated between that report and the one before.
DATASERVER_EXPORT std::vector<CapitalChange> capitalChanges(const Market& market, const Security& company,
                                                            QDate tradingDay);

// The capital changes list ("股本结构变化列表"), newest first, and the
// structure after each change ("股本结构变化列表明细", by the change's ID: the
// code and the day, yyyyMMdd).
void addCapitalKinds(InfoKinds& kinds);

}  // namespace dataserver
