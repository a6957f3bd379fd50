/*
 * Reads the pane's local files whole, under one size limit, and parses them into records or
 * display lines.
 */
#include "SectorQuotes/infopane/InfoLists.h"

#include "classlib/ClientDataSet.h"
#include "classlib/RegularFile.h"

namespace SectorQuotes {

namespace {

// The largest information list read.
constexpr qint64 MostInfoListBytes = 16 * 1024 * 1024;

std::optional<QByteArray> InfoListsBytes(const QString& path)
{
    return classlib::readRegularFile(path, MostInfoListBytes);
}

std::optional<std::vector<GraphKit::TRelaInfoRecord>> InfoListsRecords(const QString& path)
{
    const std::optional<QByteArray> bytes = InfoListsBytes(path);
    return bytes ? GraphKit::ReadRelaInfoItems(*bytes) : std::nullopt;
}

}  // namespace

QStringList GetXwInfo(const QString& path, int count)
{
    const auto records = InfoListsRecords(path);
    if (!records)
        return {};
    QStringList lines;
    lines.reserve(qsizetype(records->size()));
    // The size of lines is the index of the current record: with count 2 and three records the
    // result is two rows and an empty line. A line's index thus equals its record's index, which
    // RelaInfoRecordAt relies on for a clicked row.
    for (const GraphKit::TRelaInfoRecord& record : *records)
        lines.append(lines.size() < count ? GraphKit::RelaInfoRow(record) : QString());
    return lines;
}

// Reads the file again at each call, so the record comes from the file as it is now.
std::optional<GraphKit::TRelaInfoRecord> RelaInfoRecordAt(const QString& path, int index)
{
    const auto records = InfoListsRecords(path);
    if (!records || index < 0 || index >= int(records->size()))
        return std::nullopt;
    return (*records)[std::size_t(index)];
}

std::optional<std::vector<THyInfo>> ReadHyList(const QString& path)
{
    const std::optional<QByteArray> bytes = InfoListsBytes(path);
    if (!bytes)
        return std::nullopt;
    try {
        classlib::ClientDataSet list;
        list.loadFromPacket(*bytes);
        // A missing field gives empty text, and padding is trimmed because TInfoIndustryGrids
        // compares these codes for equality.
        const auto text = [&list](const char* field) {
            const QString name = QString::fromLatin1(field);
            return list.fieldIndex(name) < 0 ? QString() : list.fieldByName(name).asString().trimmed();
        };
        std::vector<THyInfo> industries;
        for (list.first(); !list.eof(); list.next())
            industries.push_back({text("IndustryCode"), text("IndustryName"), text("HYSecuCode")});
        return industries;
    } catch (const classlib::DataSetError&) {
        // A list that fails partway is dropped whole; no partial list is returned.
        return std::nullopt;
    }
}

}  // namespace SectorQuotes
