#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

class Market;
struct Security;

// The two lists of a company's ten largest holders: of all its shares, and of
// its circulating shares.
enum class HolderList { AllShares, CirculatingShares };

// One of the ten largest holders at a quarter's end.
struct DATASERVER_EXPORT TopHolder {
    int serial = 0;  // the holder's place among the company's holders; 0 is the controlling holder
    QString name;
    qint64 shares = 0;
    double percent = 0;  // of the list's shares, rounded to hundredths
    QString shareKind;

    bool operator==(const TopHolder&) const = default;
};

// A company's ten largest holders at the end of a quarter it reported, in
// rank order. Every company has its own twelve holders, the controlling
// holder always among the ten; the others come and go as their holdings move
// from quarter to quarter. The circulating list holds the shareholder
// figures' top-ten percent of the circulating shares (Shareholders.h); the
// list of all shares adds the shares that do not circulate to the
// controlling holder's. Empty for a security that reports no accounts.
DATASERVER_EXPORT std::vector<TopHolder> topHolders(const Market& market, const Security& company, QDate quarterEnd,
                                                    HolderList list);

// A holder's identifier ("股东编号"): the company's code and the holder's
// serial as two digits.
DATASERVER_EXPORT QString holderId(const Security& company, int serial);
// The serial an identifier names among the company's holders; nothing for any other.
std::optional<int> holderSerial(const Security& company, QStringView id);

// A fund or a qualified foreign institutional investor holding a company's
// shares at a quarter's end.
struct DATASERVER_EXPORT FundShareholder {
    QString manager;  // the fund's management company, "QFII" for an institution
    QString fund;
    qint64 shares = 0;

    bool operator==(const FundShareholder&) const = default;
};

// The funds of the market's universe, and now and then an institution, that
// held a company's shares at the end of a quarter; their holdings are small
// parts of the circulating shares.
DATASERVER_EXPORT std::vector<FundShareholder> fundShareholders(const Market& market, const Security& company,
                                                                QDate quarterEnd);

// A company's name without its share class and risk marks ("万科A" gives
// "万科"), for the names of the companies around it.
QString companyStem(const Security& company);

// An invented name marked "[模拟]", unless it says it is simulated already.
QString simulatedName(const QString& name);

}  // namespace dataserver
