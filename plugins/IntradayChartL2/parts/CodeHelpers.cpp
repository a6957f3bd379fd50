/*
 * Answers questions about codes from the code service, the chart data module and the quote store.
 * For a multi-day request, CheckSendCommand looks a day up in the stock or index array and returns
 * 0 or the date, and MissingDayDates joins the dates that are left. The quote store's arrays are
 * read only inside callbacks, which write their answer into a local variable.
 */
#include "IntradayChartL2/parts/CodeHelpers.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/StringList.h"

#include <algorithm>
#include <exception>

namespace IntradayChartL2::CodeHelpers {

using ZorPlugInterface::CodeNumServices;

namespace {

// Serves both the stock and the index records. Only the code is compared, so a record counts even
// when its Loaded flag is 0.
template <typename TDay>
bool HoldsCode(const std::vector<TDay>& days, int codeNum)
{
    return std::ranges::any_of(days, [codeNum](const TDay& day) { return day.CodeNum == codeNum; });
}

}  // namespace

bool IsNowIndex(int codeNum)
{
    const auto codes = CodeNumServices.get();
    return codes->IsIndex(codeNum) || codes->IsInternationalIndex(codeNum) || codes->IsHIndexCode(codeNum);
}

bool HaveMultMin()
{
    try {
        const auto codes = CodeNumServices.get();
        const QString code = codes->GetCurCodeNum();
        return codes->IsHIndexCode(code) || codes->IsHCode(code) || codes->IsInternationalIndex(code) ||
               codes->IsForiegnExchange(code) || codes->IsFuture(code);
    } catch (const std::exception&) {
        return false;
    }
}

bool CheckHaveWarrant(const QString& code)
{
    const auto codes = CodeNumServices.get();
    if (codes->IsIndex(code))
        return false;
    // The service's answer may list several warrants separated by commas; only the first one's
    // name is looked up.
    const QString warrant = codes->GetWarrantFromACode(code).section(u',', 0, 0);
    return !codes->GetCodeName(warrant).isEmpty();
}

ZorControl::TCodeTypeKind GetCodeTypeKind(const GraphKit::TMinuteGraphDM& dm)
{
    using namespace ZorControl;
    // Row order decides when several tests hold: a security that is both Shanghai and A+H gets
    // tkIsShCode. Moving a row changes the result for such securities.
    const struct {
        bool matches;
        TCodeTypeKind kind;
    } kinds[] = {
        {dm.GetISBStock(0), tkIsBStock},
        {dm.GetIsSHCode(0), tkIsShCode},
        {dm.GetIsSZCode(0), tkIsSZCode},
        {dm.GetIsAHCode(0), tkIsCurAH},
        {dm.GetIsForiegnExchange(0), tkIsCurWH},
        {dm.GetIsInternationIndex(0), tkIsCurGJIndex},
        {dm.GetIsHCode(0), tkIsCurHK},
        {dm.GetIsHIndexCode(0), tkIsCurHkIndex},
        {dm.GetIsWarrant(0), tkIsCurWarr},
        {dm.GetIsFuture(0), tkIsCurFutu},
        {dm.GetIsFund(0), tkIsCurFund},
        {dm.GetIsBond(0), tkIsCurBond},
    };
    const auto match = std::ranges::find_if(kinds, [](const auto& k) { return k.matches; });
    // With no match the kind falls back to tkIsBStock, the same value as the first row.
    return match == std::end(kinds) ? tkIsBStock : match->kind;
}

void GetGridCodeNumList(QString& list, std::vector<int>& codes)
{
    const auto service = CodeNumServices.get();
    // The entries are taken out before list is overwritten at the end, as it is both input and
    // output.
    const QStringList entries = classlib::fromCommaText(list);
    codes.clear();
    QString requests;
    for (const QString& entry : entries) {
        bool ok = false;
        const int number = entry.toInt(&ok);
        // Every entry keeps its place here, while entries with a negative market type are left out
        // of the request text, so the two results can differ in length.
        codes.push_back(ok ? number : 0);
        const int marketType = service->GetMarketType(entry);
        if (marketType < 0)
            continue;
        // Brings the code to six digits: "700" becomes "000700", and "1600000" keeps its last six,
        // "600000". With market type 1 the first gives "1000700".
        const QString padded = entry.length() < 6 ? entry.rightJustified(6, u'0') : entry;
        requests += u',' + QString::number(marketType) + padded.right(6);
    }
    // Drops the leading comma; with no known code the list ends up empty.
    list = requests.mid(1);
}

bool CheckMultStockDateArray(int codeNum)
{
    bool holds = false;
    QuoteStore::QuoteStore5->ReadMultStockMinuteData(
        [&](const TMultDayStockData& days) { holds = HoldsCode(days, codeNum); });
    return holds;
}

bool CheckMultIndexDateArray(int codeNum)
{
    bool holds = false;
    QuoteStore::QuoteStore5->ReadMultIndexMinuteData(
        [&](const TMultDayIndexData& days) { holds = HoldsCode(days, codeNum); });
    return holds;
}

int CheckSendCommand(const GraphKit::TMinuteGraphDM& dm, int codeNum, int date)
{
    const int recDate = CodeNumServices->GetRecDate();
    // Starting from the date means it is still requested if the walk never runs. Slot 0 picks the
    // array, so codeNum should be of the same kind as slot 0's security.
    int result = date;
    if (dm.GetIsIndex(0))
        QuoteStore::QuoteStore5->ReadMultIndexMinuteData(
            [&](const TMultDayIndexData& days) { result = DateToSend(days, codeNum, date, recDate); });
    else
        QuoteStore::QuoteStore5->ReadMultStockMinuteData(
            [&](const TMultDayStockData& days) { result = DateToSend(days, codeNum, date, recDate); });
    return result;
}

QString MissingDayDates(const std::vector<int>& dates, int shownDays, const std::function<int(int date)>& dateToSend)
{
    QString missing;
    // A negative shownDays is raised to 0 before the cast, since as an unsigned number it would
    // turn huge and select all dates.
    const auto shown = std::min(dates.size(), std::size_t(std::max(shownDays, 0)));
    for (std::size_t day = 0; day < shown; ++day) {
        if (const int date = dateToSend(dates[day]); date != 0)
            missing += u',' + QString::number(date);
    }
    // The leading comma stays: if the second of three shown days needs nothing, the text is a
    // comma and the first date, then a comma and the third. It is empty when no day is missing.
    return missing;
}

}  // namespace IntradayChartL2::CodeHelpers
