#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QString>

#include <vector>

namespace dataserver {

// A company listed both in Shanghai or Shenzhen and in Hong Kong.
struct DATASERVER_EXPORT AhPair {
    qint32 aCodeNumber = 0;
    QString hCode;  // the Hong Kong code, five digits

    // "3" followed by the Hong Kong code in six digits.
    qint32 hCodeNumber() const;
    // The market type the pair's Hong Kong share is named under beside its A
    // share: 30 for a Shanghai A share, 33 for a Shenzhen one.
    int marketType() const;
    bool operator==(const AhPair&) const = default;
};

// The A+H pairs of the market: real dual-listed companies of the shipped list,
// found from either side.
class DATASERVER_EXPORT AhPairs {
public:
    static const AhPairs& shipped();

    // In the order of their A code numbers.
    const std::vector<AhPair>& pairs() const { return pairs_; }

    // Null, with the reason in error, for a code of no pair.
    const AhPair* byACodeNumber(qint32 aCodeNumber, QString* error = nullptr) const;
    const AhPair* byHCodeNumber(qint32 hCodeNumber, QString* error = nullptr) const;

private:
    explicit AhPairs(std::vector<AhPair> pairs);

    std::vector<AhPair> pairs_;
    QHash<qint32, qsizetype> indexByACode_;
    QHash<qint32, qsizetype> indexByHCode_;
};

// How much dearer the A share is than the Hong Kong share, in percent: the A
// share's price over the Hong Kong share's in yuan, less 1. Prices in yuan and
// Hong Kong dollars; hkdInYuan is the rate of one Hong Kong dollar.
DATASERVER_EXPORT double ahPremium(double aSharePrice, double hongKongPrice, double hkdInYuan);

}  // namespace dataserver
