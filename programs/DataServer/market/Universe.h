#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

// One security of the stand-in market and the figures its simulation starts from.
struct DATASERVER_EXPORT Security {
    QString code;  // six digits
    int marketType = 0;  // internal market type, see market_type
    QString name;
    double basePrice = 0;  // yuan, index points for an index
    qint64 circulatingShares = 0;
    bool generated = false;

    qint32 codeNumber() const;
    // Under risk warning: its name starts "ST" or "*ST".
    bool riskWarned() const;
    bool operator==(const Security&) const = default;
};

// The securities of the Shanghai and Shenzhen exchanges the market lists: a
// list of real ones, topped up to a full market with generated A shares and
// funds in their exchanges' code ranges. The same list and seed always give the
// same universe. A code is unique within its exchange, so the code number is a
// key too. Iteration is by market type, then code.
class DATASERVER_EXPORT Universe {
public:
    static constexpr qsizetype fullMarketSize = 5000;
    // Bounds what a caller may ask to be generated.
    static constexpr qsizetype largestSize = 10000;

    // Reads a list of "CODE MARKETTYPE NAME PRICE CIRCULATION" lines ('#'
    // comments); on failure says which line is wrong.
    static std::optional<std::vector<Security>> parseList(QStringView list, QString* error);
    // The list of real securities the server ships with.
    static const std::vector<Security>& shippedList();

    // The listed securities plus generated ones up to targetCount in all.
    // Refused when a code repeats within an exchange or the target is below the
    // list or above largestSize.
    static std::optional<Universe> make(std::vector<Security> listed, quint64 seed, qsizetype targetCount,
                                        QString* error);
    // The shipped list topped up to a full market.
    static Universe full(quint64 seed);
    // The first two digits of every Shenzhen code a universe made from the
    // shipped list may hold, listed or generated, in ascending order.
    static QStringList shenzhenCodePrefixes();

    const std::vector<Security>& securities() const { return securities_; }
    qsizetype size() const { return qsizetype(securities_.size()); }

    // Null, with the reason in error, for a code this universe does not list.
    const Security* find(int marketType, QStringView code, QString* error = nullptr) const;
    const Security* findByCodeNumber(qint32 codeNumber) const;

private:
    explicit Universe(std::vector<Security> securities);

    std::vector<Security> securities_;
    QHash<qint32, qsizetype> indexByCodeNumber_;
};

}  // namespace dataserver
