/*
 * Runs a query through the user data service and unpacks the answer; a missing service, an empty
 * packet and an unreadable one all become an empty optional, so callers cannot tell them apart.
 */
#include "ZorPlugInterface/database/UserDataQuery.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <exception>

namespace ZorPlugInterface {

std::optional<classlib::ClientDataSet> QueryUserData(const QString& sql, const QVariantList& values)
{
    const auto database = UserDataServices.get();
    if (!database)
        return std::nullopt;
    const QByteArray packet = database->GetSQLData(sql, values);
    if (packet.isEmpty())
        return std::nullopt;
    classlib::ClientDataSet table;
    try {
        table.loadFromPacket(packet);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return table;
}

}  // namespace ZorPlugInterface
