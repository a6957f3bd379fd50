/*
 * Builds test input for financial data in two shapes: datasets, whose field list and rows are
 * serialized into one packet, and fixed-layout records copied out byte for byte. A dataset row
 * carries no names, so each row function must keep the column order of its field-list function.
 */
#pragma once

// The financial files laid out as the data server writes them.

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/finance/AccountData.h"

#include "classlib/DataPacket.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <cstring>
#include <vector>

namespace QuoteStore::storetest {

using classlib::FieldDef;
using classlib::FieldType;

inline QByteArray Packet(const QList<FieldDef>& fields, std::vector<QVariantList> rows)
{
    classlib::DataPacket packet;
    packet.fields = fields;
    packet.rows = std::move(rows);
    return classlib::writeDataPacket(packet);
}

inline FieldDef Currency(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Currency};
}

inline QList<FieldDef> FinancialFields()
{
    // Seventeen columns: two integer keys, fourteen Currency figures and the end date.
    QList<FieldDef> fields{{QStringLiteral("Secutype"), FieldType::Integer},
                           {QStringLiteral("SecuCode"), FieldType::Integer}};
    for (const char* name : {"EPS", "NetAssetPS", "AccumulationFundPS", "UndividedProfit", "OperCashFlowPS",
                             "MainIncomeGrowRate", "NetProfitGrowRate", "ROE", "GrossIncomeRatio",
                             "MainOperaProfitRatio", "ROA", "CurrentRatio", "QuickRatio", "EquityToAsset"})
        fields.append(Currency(name));
    fields.append({QStringLiteral("EndDate"), FieldType::String, 10});
    return fields;
}

// A row whose figures are eps, then eps + 1, eps + 2 ... in units of 1/10000.
inline QVariantList FinancialRow(int marketType, int codeNum, qint64 eps, const char* endDate)
{
    QVariantList row{ConvertZORtoQPLMarketType(marketType), codeNum};
    // The count must equal the number of Currency columns, or the end date lands in the wrong one.
    // With eps 10000, EPS holds 10000 and ROA, the eleventh figure, holds 10010.
    for (int i = 0; i < 14; ++i)
        row.append(eps + i);
    row.append(QString::fromLatin1(endDate));
    return row;
}

inline QList<FieldDef> ShareCapitalFields()
{
    return {{QStringLiteral("SecCode"), FieldType::Integer}, {QStringLiteral("SecuMarket"), FieldType::Integer},
            Currency("ZGB"), Currency("LTA"), Currency("LTB"), Currency("ZZC"), Currency("JLR"),
            {QStringLiteral("HY"), FieldType::String}, Currency("GDQY"), Currency("ZBGJ"), Currency("LRZE"),
            Currency("YYSR"), Currency("ZCFZL")};
}

// Share counts in ten thousands (scaled by 10000 as Currency), amounts in Currency units.
inline QVariantList ShareCapitalRow(int code, int exchange, qint64 totalShares, const QString& industry)
{
    // Thirteen values for thirteen columns, with the industry text eighth. The fixed figures all
    // differ, so a reader that swaps two columns is noticed.
    return {code, exchange, totalShares, qint64(2), qint64(3), qint64(40), qint64(50), industry,
            qint64(60), qint64(70), qint64(80), qint64(90), qint64(100)};
}

inline TAccountData AccountRecord(int marketType, TCurrency eps, const char* endDate)
{
    // Zeroing comes first because the date is copied without its terminator; the zeros pad what
    // remains. The date must fit the field.
    TAccountData record{};
    record.MarketType = std::uint8_t(marketType);
    record.EPS = eps;
    record.ROA = 321;
    std::memcpy(record.EndDate, endDate, std::strlen(endDate));
    record.TotalStockAmount = 999;  // ignored: the share capital comes from its own dataset
    return record;
}

inline QByteArray BytesOf(const auto& record)
{
    // Copies the object's memory as it lies, so it suits only plain records without pointers.
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

inline TAccountEPSData EPSItem(int key, TCurrency eps, const char* endDate)
{
    // Zeroed for the same reason as AccountRecord.
    TAccountEPSData item{};
    item.Key = key;
    item.EPS = eps;
    std::memcpy(item.EndDate, endDate, std::strlen(endDate));
    return item;
}

}  // namespace QuoteStore::storetest
