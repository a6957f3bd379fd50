#pragma once

#include <QVariant>

#include <ibase.h>

#include <vector>

namespace firebird {

class Transaction;
class SqlDescriptor;

// Binds `values` in order to the parameters of `parameters`, whose types as
// the engine described them are `declared`. Each value travels as its own
// type and the engine converts it to the parameter's, failing where that is
// impossible or would cut text: null or an invalid date -> NULL; integers;
// double; text as UTF-8; QByteArray as bytes; QDate, QTime, QDateTime; bool.
// A parameter of a blob column gets a new blob of the value's bytes (text as
// UTF-8). Throws Error, also when the number of values is wrong.
void bindParameters(SqlDescriptor& parameters, const std::vector<XSQLVAR>& declared,
                            const QVariantList& values, Transaction& transaction);

}  // namespace firebird
