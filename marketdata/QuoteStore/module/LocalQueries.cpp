/*
 * Runs SQL with bound parameters through the user data service and reduces the answer to a packet,
 * a row set, a text or a number. The service is fetched anew for each query; without it the
 * answers are empty, or -1 for a number.
 */
#include "QuoteStore/module/detail/LocalQueries.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <exception>

namespace QuoteStore {

using ZorPlugInterface::UserDataServices;

QByteArray SelectData(const QString& sql, const QVariantList& params)
{
    const auto database = UserDataServices.get();
    return database ? database->GetSQLData(sql, params) : QByteArray();
}

std::optional<classlib::ClientDataSet> SelectRows(const QString& sql, const QVariantList& params)
{
    const QByteArray packet = SelectData(sql, params);
    if (packet.isEmpty())
        return std::nullopt;
    classlib::ClientDataSet rows;
    try {
        rows.loadFromPacket(packet);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    rows.first();
    // No rows counts as no answer, the same as an unreadable packet, so a caller that gets a table
    // can read its first row at once.
    if (rows.eof())
        return std::nullopt;
    return rows;
}

QString SelectText(const QString& sql, const QVariantList& params)
{
    const auto database = UserDataServices.get();
    if (!database)
        return {};
    const QVariant value = database->GetSQLStringValue(sql, params);
    return value.isValid() ? value.toString() : QString();
}

int SelectInteger(const QString& sql, const QVariantList& params)
{
    const auto database = UserDataServices.get();
    return database ? database->GetSQLIntegerValue(sql, params) : -1;
}

}  // namespace QuoteStore
