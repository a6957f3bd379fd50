#pragma once

#include "GraphKit/newsgrids/RelaInfoFiles.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The local files the information pane reads: the downloaded item lists and
// the industry list.
namespace SectorQuotes {

// The lines of an item list file for the pane's lists: one per record, the
// first count of them "title<Tab>date", the others empty. Nothing when the
// file is missing or is no item list.
QStringList GetXwInfo(const QString& path, int count);

// Record index (from 0) of an item list file; none when the file is missing,
// is no item list or has no such record.
std::optional<GraphKit::TRelaInfoRecord> RelaInfoRecordAt(const QString& path, int index);

// One industry of the industry list: its board name, its name and the
// security code of its index.
struct THyInfo {
    QString IndustryCode;
    QString IndustryName;
    QString HYSecuCode;
};

// The industry list file's records in order; none when the file is missing
// or unreadable.
std::optional<std::vector<THyInfo>> ReadHyList(const QString& path);

}  // namespace SectorQuotes
