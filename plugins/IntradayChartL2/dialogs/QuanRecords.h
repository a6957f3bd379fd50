#pragma once

#include "sharedtypes/Structure.h"

#include <QString>
#include <QStringList>

namespace IntradayChartL2 {

// The texts of the fixed-date ex-rights dialogs for a security's records.

// The record's date in the date box, e.g. "2024年6月5日".
QString QuanDateText(int yyyymmdd);
QStringList QuanDateTexts(const TQuanData& records);
// The box text at opening: the preset date when there is one (even when no
// record has it), else the first record's; empty without records.
QString QuanInitialDateText(const TQuanData& records, int presetDate);
// The date of the first record whose text is text; current when none has it.
int QuanChosenDate(const TQuanData& records, const QString& text, int current);
// The six cells of a record's row in the records table.
QStringList QuanRecordCells(const TQuanDataItem& record);

}  // namespace IntradayChartL2
