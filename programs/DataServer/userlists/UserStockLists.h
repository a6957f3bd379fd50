#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dataserver {

// One security of a user's stock list, as the terminal names it: its server
// market type and its code ("600000", or "HK" and five digits for the Hong
// Kong share of an A+H pair).
struct DATASERVER_EXPORT ListedStock {
    std::uint32_t marketType = 0;
    QString code;
    bool operator==(const ListedStock&) const = default;
};

// The stock lists of every account, by group id, in the order the codes were
// added. Kept in memory for as long as the server runs; bounded per account.
class DATASERVER_EXPORT UserStockLists {
public:
    static constexpr int largestList = 2000;
    static constexpr int mostGroups = 32;

    enum class Added { Added, AlreadyListed, ListFull, TooManyGroups };

    Added add(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    // False when the list did not hold the stock.
    bool remove(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    // Empty for a list never added to.
    QList<ListedStock> list(const QString& account, std::uint32_t groupId) const;

private:
    QHash<QString, QHash<std::uint32_t, QList<ListedStock>>> lists_;
};

}  // namespace dataserver
