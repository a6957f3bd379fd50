#pragma once

#include <QString>
#include <QVariant>

#include <ibase.h>

namespace ZorPlugInterface {

class TFirebirdTransaction;
class TSqlDescriptor;

// A result column as the engine describes it.
struct TFirebirdColumn {
    QString name;       // the alias, or the column's own name
    short sqlType = 0;  // SQL_TEXT, SQL_LONG, ... without the nullable bit
    short scale = 0;    // exact numerics: negative for digits after the point
};

TFirebirdColumn describeFirebirdColumn(const XSQLVAR& var);

// Gives every column of a described row storage to fetch into.
void allocateFirebirdRow(TSqlDescriptor& row);

// The fetched value of `var`: an invalid QVariant for NULL; QString for text
// (CHAR without its padding) and text blobs; int, qlonglong, or double when
// the column has digits after the point; double; QDateTime, QDate, QTime;
// QByteArray for other blobs; bool. Throws EFirebirdError.
QVariant firebirdColumnValue(const XSQLVAR& var, TFirebirdTransaction& transaction);

}  // namespace ZorPlugInterface
