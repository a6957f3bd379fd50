#pragma once

#include "firebird/Column.h"

#include <QString>
#include <QVariant>

#include <ibase.h>

namespace firebird {

class Transaction;
class SqlDescriptor;

// A result column as the engine describes it.
Column describeColumn(const XSQLVAR& var);

// Gives every column of a described row storage to fetch into.
void allocateRow(SqlDescriptor& row);

// The fetched value of `var` (see Statement::value). Throws Error.
QVariant columnValue(const XSQLVAR& var, Transaction& transaction);

}  // namespace firebird
