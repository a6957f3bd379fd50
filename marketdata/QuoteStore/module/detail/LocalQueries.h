#pragma once

// Queries of the local user database (UserDataServices) with bound
// parameters. Without the database they answer as an empty one would.
#include <QByteArray>
#include <QString>
#include <QVariantList>

#include "classlib/ClientDataSet.h"

#include <optional>

namespace QuoteStore {

// The rows as a data packet; empty after an error.
QByteArray SelectData(const QString& sql, const QVariantList& params = {});
// The rows, on the first; nothing when there is none or the packet is damaged.
std::optional<classlib::ClientDataSet> SelectRows(const QString& sql, const QVariantList& params = {});
// The first value of the first row as text; "0" for a null or empty value.
QString SelectText(const QString& sql, const QVariantList& params = {});
// The first value of the first row; -1 when there is no row.
int SelectInteger(const QString& sql, const QVariantList& params = {});

}  // namespace QuoteStore
