#pragma once

// How the information texts write the company tables' figures.
#include "classlib/DataFields.h"

#include <QDate>
#include <QString>

namespace dataserver {

// A Currency value (yuan, percent or ratio) with the given decimals.
inline QString currencyText(qint64 currency, int decimals = 2)
{
    return QString::number(classlib::currencyToDouble(currency), 'f', decimals);
}

// Currency yuan in ten thousands of yuan.
inline QString tenThousandYuanText(qint64 currency)
{
    return QString::number(classlib::currencyToDouble(currency) / 10'000, 'f', 2);
}

inline QString dayText(QDate day)
{
    return day.toString(QStringLiteral("yyyy年M月d日"));
}

}  // namespace dataserver
