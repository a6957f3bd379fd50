/*
 * Turns ex-rights records into the texts the dialogs show and finds the record behind a chosen
 * text again. QuanDateText is the one format behind the date list, the opening text and the
 * lookup, so a change to it keeps all three in step.
 */
#include "IntradayChartL2/dialogs/QuanRecords.h"

#include "ZorShare100/TimeUtil.h"
#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace IntradayChartL2 {
namespace {

using ZorShare100::TTimeUtil;

QString QuanValueCell(float value, QStringView pattern)
{
    // Zero shows as a dash. Other values are padded on the left to eight characters, so 3.5 with
    // two decimals becomes "3.50" after four spaces.
    if (value == 0)
        return QStringLiteral("    -");
    return classlib::format(u"%8s", {classlib::formatFloat(pattern, value)});
}

}  // namespace

QString QuanDateText(int yyyymmdd) { return TTimeUtil::TDateCStr(TTimeUtil::TDateDate(yyyymmdd)); }

QStringList QuanDateTexts(const TQuanData& records)
{
    QStringList texts;
    for (const TQuanDataItem& record : records)
        texts.append(QuanDateText(int(record.QuanDate)));
    return texts;
}

QString QuanInitialDateText(const TQuanData& records, int presetDate)
{
    if (records.empty())
        return {};
    return QuanDateText(presetDate > 0 ? presetDate : int(records.front().QuanDate));
}

int QuanChosenDate(const TQuanData& records, const QString& text, int current)
{
    // Formatted texts are compared, so a date typed by hand matches only when written exactly like
    // the list entry.
    const auto found = std::ranges::find_if(
        records, [&](const TQuanDataItem& record) { return QuanDateText(int(record.QuanDate)) == text; });
    return found != records.end() ? int(found->QuanDate) : current;
}

QStringList QuanRecordCells(const TQuanDataItem& record)
{
    // The order must match the column headings of TfmQuanInfo, which places the cells by position.
    return {TTimeUtil::TDateStr(TTimeUtil::TDateDate(int(record.QuanDate)), u'-'),
            QuanValueCell(record.QuanBonus, u"##0.00"),
            QuanValueCell(record.QuanTransfer, u"##0.00"),
            QuanValueCell(record.QuanCash, u"##0.0000"),
            QuanValueCell(record.QuanRights, u"##0.00"),
            QuanValueCell(record.QuanRightsPrice, u"##0.00")};
}

}  // namespace IntradayChartL2
