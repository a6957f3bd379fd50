#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace GraphKit {
class TMinuteGraphDM;
}
namespace ZorControl {
enum TCodeTypeKind : int;
}

// The chart window's small questions about codes, answered from the code
// service, the chart data module and the quote store's multi-day arrays.
namespace IntradayChartL2::CodeHelpers {

// An index of the mainland, of Hong Kong or an international one.
bool IsNowIndex(int codeNum);
// The current code is of a market shown one day at a time (Hong Kong index or
// stock, international index, foreign exchange, future); false when the code
// service cannot answer.
bool HaveMultMin();
// An A share with a warrant that has a name; false for an index.
bool CheckHaveWarrant(const QString& code);
// The price-panel kind of slot 0's security, the first of its kinds that
// matches: B share, Shanghai, Shenzhen, A+H, foreign exchange, international
// index, Hong Kong stock, Hong Kong index, warrant, future, fund, bond.
ZorControl::TCodeTypeKind GetCodeTypeKind(const GraphKit::TMinuteGraphDM& dm);

// codes gets every entry of the comma text list as a number (0 for one that
// is not); list becomes the request form of its known codes: market type and
// six-digit code, joined by ','.
void GetGridCodeNumList(QString& list, std::vector<int>& codes);

// The stock (index) multi-day array holds day records of the code.
bool CheckMultStockDateArray(int codeNum);
bool CheckMultIndexDateArray(int codeNum);
// The date still to be requested for a day of the multi-day display: 0 once
// the array of slot 0's kind holds that day loaded or the date is the code
// service's record date (today comes live), else the date (also for an empty
// array).
int CheckSendCommand(const GraphKit::TMinuteGraphDM& dm, int codeNum, int date);

// The multi-day request's date list: "," and the date for each of the first
// shownDays dates that dateToSend (CheckSendCommand of the code) still asks for.
QString MissingDayDates(const std::vector<int>& dates, int shownDays,
                                               const std::function<int(int date)>& dateToSend);

// The walk of CheckSendCommand over one array.
template <typename TDay>
int DateToSend(const std::vector<TDay>& days, int codeNum, int date, int recDate)
{
    for (const TDay& day : days) {
        const bool loaded = day.Loaded != 0 && day.CodeNum == codeNum && day.Date == date;
        if (loaded || date == recDate)
            return 0;
    }
    return date;
}

}  // namespace IntradayChartL2::CodeHelpers
