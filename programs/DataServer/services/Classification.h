#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;

// The terminal's fixed classification (ZorCommandKey's QuoteClassification)
// as the start-up tables send it.
namespace classification {

// One entry of the board list (85007): "MainTypeID", "SubTypeId", "OldSubId",
// "BlockCode", "TypeName" and "UpType" (add).
DATASERVER_EXPORT qpl::TDFieldSet boardEntry(quint32 mainTypeId, quint64 subTypeId, const QString& oldSubId,
                                             const QString& blockCode, const QString& name);

// The fixed board rows, each with its sub type id as old sub id and no block code.
DATASERVER_EXPORT std::vector<qpl::TDFieldSet> fixedBoardEntries();

// The kinds and groups below parent (0 the root), each node after its parent
// ("PID", "ID", "TypeName"); nullopt when parent is no node.
DATASERVER_EXPORT std::optional<qpl::TDSequence> treeBelow(quint32 parent);

// The fixed board rows each security of the code list is in (the universe and
// the board indexes), by code number, in the rows' order. The members of a
// row are the securities of its quote page; the other markets' rows are left
// to those markets' board lists.
class DATASERVER_EXPORT FixedMemberships {
public:
    // The quotes must outlive the result.
    static FixedMemberships make(const MarketQuotes& quotes);

    // The sub type ids of the rows the security is in; empty for none.
    std::vector<quint64> of(qint32 codeNumber) const { return rowsByCode_.value(codeNumber); }

private:
    QHash<qint32, std::vector<quint64>> rowsByCode_;
};

}  // namespace classification
}  // namespace dataserver
