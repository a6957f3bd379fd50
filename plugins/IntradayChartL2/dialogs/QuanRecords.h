#pragma once

#include "IntradayChartL2_export.h"
#include "sharedtypes/Structure.h"

#include <QString>
#include <QStringList>

namespace IntradayChartL2 {

// The texts of the fixed-date ex-rights dialogs for a security's records.

// The record's date in the date box, e.g. "2024年6月5日".
INTRADAYCHARTL2_EXPORT QString QuanDateText(int yyyymmdd);
INTRADAYCHARTL2_EXPORT QStringList QuanDateTexts(const TQuanData& records);
// The box text at opening: the preset date when there is one (even when no
// record has it), else the first record's; empty without records.
INTRADAYCHARTL2_EXPORT QString QuanInitialDateText(const TQuanData& records, int presetDate);
// The date of the first record whose text is text; current when none has it.
INTRADAYCHARTL2_EXPORT int QuanChosenDate(const TQuanData& records, const QString& text, int current);
// The six cells of a record's row in the records table.
INTRADAYCHARTL2_EXPORT QStringList QuanRecordCells(const TQuanDataItem& record);

}  // namespace IntradayChartL2
