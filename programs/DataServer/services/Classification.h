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

// The fixed board rows each security of the market is in, by code number, in
// the rows' order. The members of a row are the securities of its quote page;
// the other markets' rows are left to those markets' board lists.
class DATASERVER_EXPORT FixedMemberships {
public:
    struct Member {
        QString code;
        int marketType = 0;
        std::vector<quint64> subTypeIds;
    };

    // The quotes must outlive the result.
    static FixedMemberships make(const MarketQuotes& quotes);

    // Null for a security in no fixed row.
    const Member* of(qint32 codeNumber) const;
    // The members that are no security of the universe (the board indexes), in
    // the order of the rows.
    const std::vector<qint32>& outsideUniverse() const { return outsideUniverse_; }

private:
    QHash<qint32, Member> members_;
    std::vector<qint32> outsideUniverse_;
};

}  // namespace classification
}  // namespace dataserver
