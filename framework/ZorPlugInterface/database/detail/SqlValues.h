#pragma once

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/DataFields.h"
#include "classlib/DataPacket.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Moving values between the database and client-dataset packets.
namespace ZorPlugInterface {

// Logs a failed statement through the debug services.
void logStatementError(const QString& sql, const QString& message);

// Prepares and runs `sql` with `params` bound in order in `transaction` and
// answers what `work`(firebird::Statement&) makes of the executed statement. A
// failure of the database, also inside `work`, is written to the debug log
// with the statement and throws EDatabaseProcError without the database's message.
template <typename Work>
auto runStatement(firebird::Transaction& transaction, const QString& sql, const QVariantList& params, Work&& work)
{
    try {
        firebird::Statement statement(transaction, sql);
        statement.execute(params);
        return work(statement);
    } catch (const firebird::Error& error) {
        logStatementError(sql, error.message());
        throw EDatabaseProcError("database statement failed");
    }
}

// The remaining rows of an executed select as a data packet.
classlib::DataPacket queryRows(firebird::Statement& statement);

// A packet value as a statement parameter.
QVariant parameterValue(const classlib::FieldDef& def, const QVariant& stored);

}  // namespace ZorPlugInterface
