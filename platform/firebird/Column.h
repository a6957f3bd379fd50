#pragma once

#include <QString>

namespace firebird {

// The engine's types of a result column.
enum class ColumnType { Text, Short, Long, Int64, Float, Double, Timestamp, Date, Time, Blob, Boolean, Null, Other };

// A result column as the engine describes it.
struct Column {
    QString name;  // the alias, or the column's own name
    ColumnType type = ColumnType::Other;
    short scale = 0;  // exact numerics: negative for digits after the point
};

}  // namespace firebird
