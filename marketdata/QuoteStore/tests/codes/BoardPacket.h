#pragma once

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QVariantList>

namespace QuoteStore::storetest {

// A board's codes as the board classification hands them out: one CodeNum column.
inline QByteArray BoardPacket(const QVariantList& codeNums)
{
    classlib::ClientDataSet rows;
    rows.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
    for (const auto& codeNum : codeNums)
        rows.appendRecord({codeNum});
    return rows.saveToPacket();
}

}  // namespace QuoteStore::storetest
