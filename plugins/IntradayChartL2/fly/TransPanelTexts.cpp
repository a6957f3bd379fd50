/*
 * Turns dataset records and a yyyymmdd cursor date into the panel's texts and figures. Both entry
 * points follow one path: check that the dataset holds records, find the one for the cursor date,
 * read its values, step back with prior() and compare with the record found there. The dataset's
 * position is therefore shared state, and the current values have to be read before stepping back.
 * PrepareLinkage takes this path for two related codes by switching the filter of one dataset, the
 * second only after the first succeeds. The painting code addresses the resulting lines by index,
 * so their order and number must not change alone.
 */
#include "IntradayChartL2/fly/TransPanelTexts.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DelphiFormat.h"

#include <cmath>

namespace IntradayChartL2::TransPanelTexts {

namespace {

constexpr int LinkMonthPeriod = 3;
constexpr int LinkWeekPeriod = 2;

struct TLinkBlockSpec {
    const char* Code;
    const char* Title;
    // Whether a prior record without a date is reported as an error; today's date stands in for it
    // either way.
    bool ReportsPriorDate;
};

constexpr TLinkBlockSpec DowBlock{"000001DJI", "上证指数与道琼斯工业指数", true};
constexpr TLinkBlockSpec HengBlock{"0000010001", "上证指数与恒生工业指数", false};

void ReportLinkDate(const QString& message)
{
    ZorPlugInterface::ReportGuardedError(QStringLiteral("GraphKit"), QStringLiteral("wnTransPanel"),
                                         QStringLiteral("PrepareData"), message);
}

QString LinkDateText(QDate date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QDate LinkCursorDate(std::int64_t cursorDate, QDate today)
{
    // Splits by decimal digits: 20240315 gives 2024, 3 and 15. A value such as 20240230 splits
    // too, but fails the validity check below.
    const int year = int(cursorDate / 10000);
    const int month = int(cursorDate % 10000 / 100);
    const int day = int(cursorDate % 100);
    const QDate date(year, month, day);
    if (date.isValid())
        return date;
    ReportLinkDate(QStringLiteral("'%1-%2-%3' is not a valid date").arg(year).arg(month).arg(day));
    return today;
}

bool LinkLocate(classlib::ClientDataSet& dataSet, QDate key)
{
    // Scans only the records the active filter lets through and leaves the dataset on the match,
    // because the caller reads fields and steps back from there.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        if (dataSet.fieldByName(QStringLiteral("HqDate")).asDateTime().date() == key)
            return true;
    }
    return false;
}

struct TLinkCoefficients {
    double Day = 0;
    double Week = 0;
    double Month = 0;
};

std::optional<TLinkCoefficients> LinkCoefficients(const classlib::ClientDataSet& dataSet, bool nullIsZero)
{
    TLinkCoefficients values;
    const std::pair<const char*, double*> fields[] = {
        {"DCoefficient", &values.Day}, {"WCoefficient", &values.Week}, {"MCoefficient", &values.Month}};
    for (const auto& [name, value] : fields) {
        const classlib::Field field = dataSet.fieldByName(QString::fromUtf8(name));
        // The two callers differ here: a null in the current record stops the block, a null in the
        // prior record counts as 0.
        if (field.isNull() && !nullIsZero)
            return std::nullopt;
        *value = field.isNull() ? 0 : field.asFloat();
    }
    return values;
}

QString LinkComparisonText(const char* pattern, const QString& value, const TLinkComparison& comparison)
{
    // All four values are substituted in one call, so a percent sign inside one is not taken for a
    // placeholder. A rise of 0.05 reads "日联动系数为0.85，比上一交易日增强0.05"; an unchanged figure ends in
    // "持平" with an empty difference.
    return QString::fromUtf8(pattern).arg(value, comparison.Connector, comparison.Word, comparison.Difference);
}

// False when the block stopped early.
bool AppendLinkBlock(classlib::ClientDataSet& dataSet, const TLinkBlockSpec& block, QDate key, int period,
                     QDate today, TLinkLines& lines, std::optional<QString>& dayValue)
{
    // Setting the filter anew for each block replaces the previous block's code, so one dataset
    // can serve both.
    dataSet.setFilter(QStringLiteral("RelateCode = '%1'").arg(QString::fromUtf8(block.Code)));
    dataSet.setFiltered(true);
    if (!LinkLocate(dataSet, key))
        return false;
    const std::optional<TLinkCoefficients> current = LinkCoefficients(dataSet, false);
    if (!current)
        return false;
    dataSet.prior();
    // prior() on the first record sets bof, which means there is nothing earlier to compare with.
    if (dataSet.bof())
        return false;
    QDate prior = dataSet.fieldByName(QStringLiteral("HqDate")).asDateTime().date();
    if (!prior.isValid()) {
        if (block.ReportsPriorDate)
            ReportLinkDate(QStringLiteral("the prior record has no date"));
        prior = today;
    }
    const TLinkPeriod span = LinkPeriod(period, key, prior);
    lines.push_back({span.Line, LinkTagNone});
    // With nullIsZero set the result always holds a value, so it is dereferenced without a check.
    const TLinkCoefficients previous = *LinkCoefficients(dataSet, true);
    lines.push_back({span.End + QString::fromUtf8(block.Title), LinkTagNone});

    // Set only after the early returns, so a present day value means the block's five lines are
    // complete or about to be.
    dayValue = QString::asprintf("%.2f", current->Day);
    const auto add = [&](const char* pattern, const QString& value, double now, double before) {
        const TLinkComparison comparison = CompareCoefficients(now, before);
        lines.push_back({LinkComparisonText(pattern, value, comparison), comparison.Tag});
    };
    add("日联动系数为%1，%2上一交易日%3%4", *dayValue, current->Day, previous.Day);
    add("周联动系数为%1，%2上一周%3%4", QString::asprintf("%.2f", current->Week), current->Week, previous.Week);
    add("月联动系数为%1，%2上一月%3%4", QString::asprintf("%.2f", current->Month), current->Month, previous.Month);
    return true;
}

bool LinkDataSetOpen(const classlib::ClientDataSet& dataSet)
{
    return dataSet.fieldCount() > 0 && !dataSet.isEmpty();
}

}  // namespace

TLinkComparison CompareCoefficients(double current, double previous)
{
    const QString difference = QString::asprintf("%.2f", std::fabs(current - previous));
    // Equality is judged on the rounded text, so a change too small to display counts as
    // unchanged: 0.854 against 0.851 differs by 0.003, which prints as 0.00.
    if (difference == u"0.00")
        return {QStringLiteral("和"), QStringLiteral("持平"), QString(), LinkTagUnchanged};
    if (current >= previous)
        return {QStringLiteral("比"), QStringLiteral("增强"), difference, LinkTagStronger};
    return {QStringLiteral("比"), QStringLiteral("减弱"), difference, LinkTagWeaker};
}

TLinkPeriod LinkPeriod(int period, QDate cursor, QDate prior)
{
    QDate start = prior;
    QDate end = cursor;
    if (period == LinkMonthPeriod) {
        start = QDate(cursor.year(), cursor.month(), 1);
        end = QDate(cursor.year(), cursor.month(), cursor.daysInMonth());
    } else if (period == LinkWeekPeriod) {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. Wednesday 2024-05-15 moves by 1 - 3
        // = -2 days to Monday the 13th, and the week ends on the 19th.
        start = cursor.addDays(1 - cursor.dayOfWeek());
        end = start.addDays(6);
    }
    const QString endText = LinkDateText(end);
    return {LinkDateText(start) + QStringLiteral("～") + endText, endText};
}

std::optional<TLinkage> PrepareLinkage(classlib::ClientDataSet& dataSet, std::int64_t cursorDate, int period,
                                       QDate today)
{
    if (!LinkDataSetOpen(dataSet))
        return std::nullopt;
    TLinkage linkage;
    const QDate key = LinkCursorDate(cursorDate, today);
    // A first block that stops early has added no lines, so the result then holds an empty list
    // and no day values.
    if (!AppendLinkBlock(dataSet, DowBlock, key, period, today, linkage.Lines, linkage.DowDayValue))
        return linkage;
    linkage.Lines.push_back({});
    AppendLinkBlock(dataSet, HengBlock, key, period, today, linkage.Lines, linkage.HengDayValue);
    return linkage;
}

std::optional<TIciFigures> PrepareIci(classlib::ClientDataSet& dataSet, std::int64_t cursorDate)
{
    if (!LinkDataSetOpen(dataSet))
        return std::nullopt;
    const int year = int(cursorDate / 10000);
    const int month = int(cursorDate % 10000 / 100);
    const auto field = [&](const char* name) { return dataSet.fieldByName(QString::fromUtf8(name)); };
    if (!dataSet.locate(QStringLiteral("year;month"), {year, month}))
        return std::nullopt;
    // Read before prior() moves the dataset, since the field lambda looks at whichever record is
    // current.
    const double current = field("tzzxxzs").isNull() ? 0 : field("tzzxxzs").asFloat();
    dataSet.prior();
    if (dataSet.bof() || field("year").isNull() || field("month").isNull())
        return std::nullopt;
    TIciFigures figures;
    figures.PrevICI = field("tzzxxzs").isNull() ? 0 : field("tzzxxzs").asFloat();
    figures.CurICI = current;
    // The dataset now stands on the earlier record, so its fields give the start of the period
    // while the cursor's year and month give the end, for example "2024-2～2024-3".
    figures.PeriodText = QStringLiteral("%1-%2～%3-%4")
                             .arg(field("year").asInteger())
                             .arg(field("month").asInteger())
                             .arg(year)
                             .arg(month);
    return figures;
}

QString FigureText(double value) { return classlib::formatFloat(u"0.00", value); }

QString PercentText(double current, double base)
{
    if (base == 0)
        return {};
    // Dividing by the absolute base keeps the sign tied to the direction of change: from -2 to 1
    // gives 3 / 2 * 100 = 150.00%, not a negative figure.
    return FigureText((current - base) / std::fabs(base) * 100) + u'%';
}

}  // namespace IntradayChartL2::TransPanelTexts
