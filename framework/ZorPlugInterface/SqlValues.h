#pragma once

#include "classlib/DataFields.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Moving values between the database and client-dataset packets.
namespace ZorPlugInterface {

// Prepares and runs `sql` with `params` bound in order on `database`. A
// failure is written to the debug log with the statement and throws
// EDatabaseProcError without the database's message.
QSqlQuery runStatement(const QSqlDatabase& database, const QString& sql, const QVariantList& params);

// The remaining rows of an executed select as a data packet.
QByteArray queryToPacket(QSqlQuery& query);

// A column value as the packet stores it: timestamps are China time.
QVariant packetValue(const QVariant& columnValue, classlib::FieldType type);
// A packet value as a statement parameter.
QVariant parameterValue(const classlib::FieldDef& def, const QVariant& stored);

// Logs a failed statement through the debug services.
void logStatementError(const QString& sql, const QString& message);

}  // namespace ZorPlugInterface
