/*
 * Turns raw quote figures into finished strings, text pieces and plain numbers for a caller to
 * draw. The finance path is the longest: financeRows sends each figure through roundedText,
 * growthRow or numberText and returns label and value rows in display order. Two marks stand for a
 * missing value, the "---" of the finance figures and the "—" of noNumberText(). No state is kept
 * between calls, so no function depends on an earlier one.
 */
#include "ZorControl/quote/l1cells/L1Texts.h"

#include "ZorControl/quote/l1cells/detail/NoNumber.h"
#include "ZorControl/quote/l1cells/PanelCaptions.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"

#include <cmath>

namespace ZorControl {

namespace {

const QString kNoFigure = QStringLiteral("---");

// Rounds by scaling to an integer and back: 0.1234 with 3 decimals becomes 123.4, then 123, then
// "0.123". Zero counts as a missing figure, but a tiny value such as 0.0004 passes that test,
// rounds to 0 and shows "0".
QString roundedText(double value, int decimals)
{
    if (value == 0 || !std::isfinite(value))
        return kNoFigure;
    const double scale = std::pow(10.0, decimals);
    return shortestDecimalText(static_cast<double>(classlib::roundToInt<std::int64_t>(value * scale)) / scale);
}

TNumberText plainText(const QString& text)
{
    return {{text}};
}

TFinanceRow growthRow(const char* label, double fraction, int accuracy)
{
    // Turns the fraction into a percentage already rounded to two decimals: 0.12346 gives 1234.6,
    // then 1235, then 12.35. A non-finite fraction is handed on unchanged, so that numberText
    // answers with its mark.
    const double percent = static_cast<double>(classlib::roundToInt<std::int64_t>(fraction * 100 * 100)) / 100;
    return {QString::fromUtf8(label),
            numberText(std::isfinite(fraction) ? percent : fraction,
                       {.accuracy = accuracy, .isPercent = true, .wanUnderYi = true})};
}

TFinanceRow reportPeriodRow(const QString& period)
{
    return {QStringLiteral("报告期"), reportPeriodPieces(period), true};
}

QStringList captions(const auto& list)
{
    QStringList result;
    for (const char* caption : list)
        result << QString::fromUtf8(caption);
    return result;
}

}  // namespace

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return noNumberText();
    return classlib::formatFloat(u"0.####", value);
}

QString indexAmountText(double amount)
{
    if (!std::isfinite(amount))
        return noNumberText();
    return ZorShare100::wholeInUnit(amount, ZorShare100::UnitTables::IndexAmounts, ZorShare100::THalves::ToEven);
}

QString indexVolumeText(double volume)
{
    if (!std::isfinite(volume))
        return noNumberText();
    return ZorShare100::wholeInUnit(volume, ZorShare100::UnitTables::IndexVolumeLots,
                                    ZorShare100::THalves::ToEven);
}

double indexChange(double index, double preClose)
{
    // An index of 0 means no value yet; without the test, 0 against a close of 3000 would read as
    // a fall of 3000.
    return preClose > 0 && index != 0 ? index - preClose : 0;
}

double indexChangePercent(double index, double preClose)
{
    return preClose > 0 ? indexChange(index, preClose) / preClose * 100 : 0;
}

std::pair<std::int64_t, std::int64_t> outerInnerLots(double outer, double inner, int rate)
{
    // Written as a positive range test so that NaN fails it too and never reaches the integer
    // conversion. The rate has to be non-zero.
    const auto inRange = [](double v) { return v >= 0 && v <= 9'999'999'999.0; };
    if (!inRange(outer) || !inRange(inner))
        return {0, 0};
    return {classlib::roundToInt<std::int64_t>(outer / rate), classlib::roundToInt<std::int64_t>(inner / rate)};
}

TNumberText reportPeriodPieces(const QString& period)
{
    const qsizetype bracket = period.indexOf(QLatin1Char('('));
    // The empty first piece holds the bracket's place: the rightmost piece is drawn in the label
    // font, and without it the name would be.
    if (bracket < 0)
        return {{QString(), period}};
    return {{period.mid(bracket), period.left(bracket)}};
}

bool isFinanceLessCode(const QString& codeNum)
{
    bool ok = false;
    int code = codeNum.toInt(&ok);
    // A text that is no number becomes 1, which lies in none of the ranges, so such a code counts
    // as having finance figures.
    if (!ok)
        code = 1;
    return (code >= 1'150'000 && code <= 1'199'999) || (code >= 500'000 && code <= 500'999) ||
           (code >= 510'000 && code <= 529'999);
}

std::vector<TFinanceRow> financeRows(const TUIFinacyList& finance, int accuracy)
{
    const TNumberFormat shares{.accuracy = accuracy, .wanUnderYi = true};
    // Zero, negative and NaN ratios fail the comparison and show "---".
    const QString pe = finance.PE > 0 ? shortestDecimalText(finance.PE) : kNoFigure;
    // The order here is the order of the rows, and their number has to stay equal to
    // kFinanceRowCount.
    return {
        reportPeriodRow(finance.ReportPeriod),
        {QStringLiteral("总股本"), numberText(finance.TotalShares, shares)},
        {QStringLiteral("流通股本"), numberText(finance.FloatShares * 100, shares)},
        {QStringLiteral("市盈率"), plainText(pe)},
        {QStringLiteral("每股收益"), plainText(roundedText(finance.EPS, 3))},
        {QStringLiteral("每股净资产"), plainText(roundedText(finance.NetAssetPerShare, 2))},
        {QStringLiteral("每股公积金"), plainText(roundedText(finance.CapitalReservePerShare, 2))},
        {QStringLiteral("每股未分配利润"), plainText(roundedText(finance.UndistributedProfitPerShare, 2))},
        {QStringLiteral("每股经营现金流量"), plainText(roundedText(finance.OperatingCashFlowPerShare, 2))},
        growthRow("主营收入增长率", finance.MainRevenueGrowth, accuracy),
        growthRow("净利润增长率", finance.NetProfitGrowth, accuracy),
        growthRow("净资产收益率", finance.ROE, accuracy),
    };
}

QStringList notesLines(const QString& text, int textWidth, int areaWidth)
{
    if (text.isEmpty())
        return {};
    // Splits the text into whole characters first, keeping surrogate pairs together, so that no
    // line break can cut one in half.
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        characters << text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    if (textWidth <= 0)
        return {text};
    // Works with the average character width: 30 characters over 360 pixels are 12 each, so an
    // area of 100 takes 8 per line and gives lines of 8, 8, 8 and 6.
    const double average = static_cast<double>(textWidth) / characters.size();
    const auto perLine = static_cast<qsizetype>(std::trunc(areaWidth / average));
    // An area narrower than one average character gives no lines; a step of 0 would also keep the
    // loop below from ending.
    if (perLine <= 0)
        return {};
    QStringList lines;
    for (qsizetype first = 0; first < characters.size(); first += perLine)
        lines << characters.mid(first, perLine).join(QString());
    return lines;
}

QStringList miniTitleLines(const QString& name, qsizetype twoLinesFromBytes)
{
    const QByteArray bytes = classlib::toGbk(name);
    if (bytes.size() < twoLinesFromBytes)
        return {name};
    const QByteArray first = classlib::truncateGbk(bytes, bytes.size() / 2);
    // Starts where the first line really ended, not at the half: with five double-byte characters
    // the half, byte 5, falls inside the third one, and no byte may be lost or repeated.
    return {classlib::fromGbk(first), classlib::fromGbk(bytes.mid(first.size()))};
}

// The flags rank level2, abbreviated, index; a later one counts only when those before it are
// false.
QStringList bottomTabCaptions(bool level2, bool abbreviated, bool index)
{
    if (level2)
        return captions(DEAL_TAB_CAPTION);
    if (abbreviated)
        return captions(DEAL_TAB_CAPTION3);
    return index ? captions(DEAL_TAB_CAPTION4) : captions(DEAL_TAB_CAPTION5);
}

}  // namespace ZorControl
