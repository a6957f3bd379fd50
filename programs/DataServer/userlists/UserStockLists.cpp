#include "DataServer/userlists/UserStockLists.h"

namespace dataserver {

UserStockLists::Added UserStockLists::add(const QString& account, std::uint32_t groupId, const ListedStock& stock)
{
    QHash<std::uint32_t, QList<ListedStock>>& groups = lists_[account];
    if (!groups.contains(groupId) && groups.size() >= mostGroups)
        return Added::TooManyGroups;
    QList<ListedStock>& list = groups[groupId];
    if (list.contains(stock))
        return Added::AlreadyListed;
    if (list.size() >= largestList)
        return Added::ListFull;
    list.append(stock);
    return Added::Added;
}

bool UserStockLists::remove(const QString& account, std::uint32_t groupId, const ListedStock& stock)
{
    const auto groups = lists_.find(account);
    if (groups == lists_.end())
        return false;
    const auto list = groups->find(groupId);
    return list != groups->end() && list->removeOne(stock);
}

QList<ListedStock> UserStockLists::list(const QString& account, std::uint32_t groupId) const
{
    return lists_.value(account).value(groupId);
}

}  // namespace dataserver
