/*
 * Builds table packets from a field layout and records given by field name, so that a processor
 * can be fed without real files. Three functions supply the layouts, and Packet puts the values of
 * each record into the order of a layout and saves the table through a ClientDataSet. The finance
 * layout also has a generator: FinancePacket asks FinanceRecord for the indices from 0 up to
 * count, and FinanceCodeNums lists the code numbers in the same order. Generated data depends on
 * the index alone, so repeated runs see the same packet.
 */
#pragma once

// Data packets in the form of the three table files, for the processors'
// tests and benchmarks.
#include "CodeNumFakes.h"

#include "classlib/ClientDataSet.h"

#include <QDate>
#include <QTimeZone>

#include <map>
#include <vector>

namespace gridpackets {

using classlib::FieldDef;
using classlib::FieldType;

inline QList<FieldDef> FinanceFields()
{
    QList<FieldDef> fields{{QStringLiteral("SecCode"), FieldType::String, 6},
                           {QStringLiteral("SecuMarket"), FieldType::Integer}};
    for (const char* name : {"ZGB", "LTA", "LTB", "ZZC", "JLR"})
        fields.append({QString::fromLatin1(name), FieldType::Currency});
    fields.append({QStringLiteral("HY"), FieldType::String});
    for (const char* name : {"GDQY", "ZBGJ", "LRZE", "YYSR", "ZCFZL", "MGSY", "JLRZZL", "JZCSYL"})
        fields.append({QString::fromLatin1(name), FieldType::Currency});
    fields.append({QStringLiteral("JGPJ"), FieldType::String});
    fields.append({QStringLiteral("JGGZD"), FieldType::String});
    for (const char* name : {"MGSYYCJZ", "MGSYYCZGZ", "MGSYYCZDZ", "MGJZC", "MGGJJ", "MGWFP"})
        fields.append({QString::fromLatin1(name), FieldType::Currency});
    fields.append({QStringLiteral("rpt"), FieldType::DateTime});
    fields.append({QStringLiteral("SecuCategory"), FieldType::Integer});
    return fields;
}

// Built once and handed out by reference, so a caller that fills in the figures can walk the same
// names, in the same order, as StatisticsFields.
inline const std::vector<const char*>& StatisticsFigures()
{
    static const std::vector<const char*> names{
        "FClosePrice", "DAY5ZTF",   "DAY10ZTF",   "DAY20ZTF",  "DAY20ZGJ",  "DAY20ZDJ",  "DAY5hsl",   "DAY20hsl",
        "Hig52",       "Low52",     "CountDay",   "YearZTF",   "Month3ZTF", "Month6ZTF", "Month12ZTF", "MarterZTF",
        "Month1Rat",   "Month3Rat", "Month6Rat",  "Beta",      "DayDev",    "YearDev"};
    return names;
}

inline QList<FieldDef> StatisticsFields()
{
    QList<FieldDef> fields{{QStringLiteral("SecuCode"), FieldType::String, 6},
                           {QStringLiteral("Market"), FieldType::Integer}};
    // Wrapping the literal in QByteArray makes this a comparison of text; two plain char pointers
    // would be compared by address.
    for (const char* name : StatisticsFigures())
        fields.append({QString::fromLatin1(name), name == QByteArray("CountDay") ? FieldType::Integer : FieldType::Float});
    return fields;
}

inline QList<FieldDef> MainTraceFields()
{
    QList<FieldDef> fields{{QStringLiteral("StockCode"), FieldType::String, 6},
                           {QStringLiteral("Market"), FieldType::Integer},
                           {QStringLiteral("ZGB"), FieldType::Int64},
                           {QStringLiteral("LTP"), FieldType::Int64},
                           {QStringLiteral("GDHS"), FieldType::Integer}};
    for (const char* name : {"GDHSZJFD", "RJCG", "RJCGZJFD", "QSDLTGGDZB", "ZBZJFD"})
        fields.append({QString::fromLatin1(name), FieldType::Float});
    return fields;
}

// Records by field name; fields a record does not name stay null.
using Record = std::map<QString, QVariant>;

// appendRecord gets values without names, so position alone ties a value to its column, and each
// record is walked in field order. A record name that is not in fields is dropped silently: a
// misspelt name shows up as a null column.
inline QByteArray Packet(const QList<FieldDef>& fields, const std::vector<Record>& records)
{
    classlib::ClientDataSet table;
    table.setFieldDefs(fields);
    for (const Record& record : records) {
        QVariantList values;
        for (const FieldDef& field : fields) {
            const auto found = record.find(field.name);
            values.append(found == record.end() ? QVariant() : found->second);
        }
        table.appendRecord(values);
    }
    return table.saveToPacket();
}

// Midnight with an explicit zone, so the instant does not move with the time zone of the machine
// running the tests.
inline QVariant ReportDate(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone("Asia/Shanghai"));
}

// Record i of a generated finance file: code 600000 + i on Shanghai (83) for
// even i, i on Shenzhen (90) for odd i; figures that vary with i.
inline Record FinanceRecord(int i)
{
    const bool shenzhen = i % 2 == 1;
    // The product fits a 32-bit int up to i = 271181. The remainder scatters the figures between
    // -50.00 and 50.06; i = 1 gives 79.19 - 50 = 29.19.
    const double figure = double((i * 7919) % 10007) / 100.0 - 50.0;
    // The report months cycle through 3, 6, 9 and 12, which all have a 30th day. Record 7 thus
    // gets code "000007", market 90 and 30 December.
    Record record{{QStringLiteral("SecCode"), QStringLiteral("%1").arg(shenzhen ? i : 600000 + i, 6, 10, QLatin1Char('0'))},
                  {QStringLiteral("SecuMarket"), shenzhen ? 90 : 83},
                  {QStringLiteral("HY"), QStringLiteral("行业%1").arg(i % 31)},
                  {QStringLiteral("JGPJ"), i % 3 == 0 ? QStringLiteral("买入") : QStringLiteral("增持")},
                  {QStringLiteral("JGGZD"), QStringLiteral("%1家").arg(i % 17)},
                  {QStringLiteral("rpt"), ReportDate(2026, 3 * (i % 4 + 1), 30)},
                  {QStringLiteral("SecuCategory"), 1}};
    // Counting up gives neighbouring columns different values, so swapped columns are noticed: for
    // i = 1, ZGB is 30.19 and LTA 31.19.
    int n = 0;
    for (const FieldDef& field : FinanceFields())
        if (field.type == FieldType::Currency)
            record[field.name] = figure + ++n;
    return record;
}

inline QByteArray FinancePacket(int count)
{
    std::vector<Record> records;
    for (int i = 0; i < count; ++i)
        records.push_back(FinanceRecord(i));
    return Packet(FinanceFields(), records);
}

// The code numbers of the generated records, in record order.
inline std::vector<int> FinanceCodeNums(int count)
{
    // Has to stay in step with FinanceRecord: record 7, "000007" on Shenzhen, becomes 1000007, and
    // record 8 becomes 600008.
    std::vector<int> codeNums;
    for (int i = 0; i < count; ++i)
        codeNums.push_back(i % 2 == 1 ? 1000000 + i : 600000 + i);
    return codeNums;
}

// A data centre that names every security "N" and its code number, except
// those it is told not to know.
class NamingCodeNumServices : public servicefakes::NullCodeNumServices {
public:
    using servicefakes::NullCodeNumServices::GetCodeName;
    // Of the generated records, number 999 (code number 1000999) is the first without a name. The
    // using line above keeps the base class's other overloads visible, which this override would
    // otherwise hide.
    QString GetCodeName(const QString& codeNum) override
    {
        return codeNum.endsWith(QLatin1String("999")) ? QString() : QLatin1Char('N') + codeNum;
    }
};

}  // namespace gridpackets
