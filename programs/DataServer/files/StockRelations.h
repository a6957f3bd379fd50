#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace dataserver {

class Market;

// The securities of one company related to its A share; codes are six digits
// (the Hong Kong code five, as Hong Kong prints it), empty where there is none.
struct DATASERVER_EXPORT StockRelation {
    QString aCode;
    QString bCode;
    QString convertibleBond;
    QString corporateBond;
    QString hongKongCode;
    QString callWarrants;  // comma text
    QString putWarrants;   // comma text

    bool operator==(const StockRelation&) const = default;
};

// One relation per A share of the market that has a B share, a convertible
// bond or a Hong Kong share in the market, in the order of the A shares' code
// numbers.
DATASERVER_EXPORT std::vector<StockRelation> stockRelations(const Market& market);

// The relations as the data packet the data centre downloads, with the columns
// 股票代码, B股代码, 可转债, 企业债, 港股代码, 认购权证代码 and 认沽权证代码 (all text).
DATASERVER_EXPORT QByteArray stockRelationFile(const Market& market);

}  // namespace dataserver
