/*
 * Lets a test set the answers that the notice code receives and read back what it did. Plain
 * queries return public fields and leave no line in the log, while requests and refreshes append
 * one line of text each. The fakes that log keep only a reference, so the test's log must outlive
 * them. Time passes only through ManualClock, which runs a due callback inside the test's own
 * call. FakeWindow can also run a hook in the middle of a refresh, which is how a test produces
 * nested notices.
 */
#pragma once

// Fakes of what the notices reach: the window, the control centre, the
// current security, the data centres' requests and the clock. The requests,
// the window's and the centre's calls go to one log, in call order.

#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/CoalescingTimer.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/notices/QuoteRequests.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace noticetest {

using namespace IntradayChartL2;
using TLog = std::vector<std::string>;

// Handles calls without arguments. Overload resolution prefers this non-template over the one
// below, which would leave a space after the name and break comparisons with the bare name.
inline std::string Call(const char* name)
{
    return name;
}

// Joins the name and the arguments with single spaces, in call order. The arguments 600000, 0,
// true, "20250110,20250108" and -1 after SendHQ_HisReal give "SendHQ_HisReal 600000 0 true
// 20250110,20250108 -1".
template <typename... Args>
std::string Call(const char* name, const Args&... args)
{
    QStringList parts;
    // Turns one argument into text by its type. The branches are chosen at compile time, so a type
    // only has to compile in its own branch; a new argument type that QString::number does not
    // accept needs a branch here.
    const auto text = [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The bool case has to come before the numeric fallback, which would print 1 or 0 where
        // the tests expect true or false. A period is logged as its number, not its name.
        if constexpr (std::is_same_v<T, QString>)
            return value;
        else if constexpr (std::is_same_v<T, bool>)
            return value ? QStringLiteral("true") : QStringLiteral("false");
        else if constexpr (std::is_same_v<T, THistoryPeriod>)
            return QString::number(int(value));
        else
            return QString::number(value);
    };
    (parts.append(text(args)), ...);
    // The space is added even when the joined text is empty, so a call with one empty string
    // argument is logged as the name followed by a space.
    return std::string(name) + " " + parts.join(QLatin1Char(' ')).toStdString();
}

// A clock that moves only when told; an armed timer fires when the clock passes its time.
class ManualClock : public ICoalesceClock {
public:
    TMicros Now() const override { return now_; }
    // There is a single timer: arming again replaces both the due time and the callback. The delay
    // counts from the clock's present time.
    void Arm(TMicros delay, std::function<void()> elapsed) override
    {
        armed_ = true;
        due_ = now_ + delay;
        elapsed_ = std::move(elapsed);
    }
    // The old callback and due time stay stored, but AdvanceTo reads them only while armed_ is
    // set.
    void Disarm() override { armed_ = false; }

    // Fires whatever comes due up to and including the moment, then stops there. Armed at 0 with a
    // delay of 20 ms and advanced to 1 s, the callback sees Now() as 20 ms and the clock ends at 1
    // s. The moment must not lie before the present time, since the clock would be set back.
    void AdvanceTo(TMicros moment)
    {
        // A loop, because a callback may arm the timer again within the same span. Each new delay
        // must be above zero: with zero the new due time equals the present one and the loop would
        // not end.
        while (armed_ && due_ <= moment) {
            now_ = due_;
            // Cleared before the callback runs; clearing it afterwards would wipe out a timer that
            // the callback has just armed.
            armed_ = false;
            elapsed_();
        }
        now_ = moment;
    }
    void Advance(TMicros step) { AdvanceTo(now_ + step); }
    bool Armed() const { return armed_; }

private:
    TMicros now_{0};
    bool armed_ = false;
    TMicros due_{0};
    std::function<void()> elapsed_;
};

// Answers from public fields whose defaults give an entered page on the minute display, with level
// 2 data for code 600000. A test changes only the fields its case depends on.
class FakeSecurity : public IChartSecurity {
public:
    bool GetPageLock() override { return pageLock; }
    int GetDisplayType() override { return displayType; }
    int GetCurCodeNum() override { return code; }
    bool IsSameCodeSwitch() override { return sameCodeSwitch; }
    bool GetIsLevle2() override { return level2; }
    bool GetIsLevle2Index() override { return level2Index; }
    bool GetIsSZ() override { return shenzhen; }
    int GetMarkType() override { return marketType; }
    THistoryPeriod GetPeriod() override { return period; }
    // This and the next four answers look the code up in separate sets. The sets start empty, so a
    // code belongs to no special kind until a test adds it, and nothing stops a code from being in
    // several at once.
    bool IsAHCode(int codeNum) override { return ahCodes.count(codeNum) > 0; }
    bool IsWarrant(int codeNum) override { return warrants.count(codeNum) > 0; }
    bool IsIndex(int codeNum) override { return indexes.count(codeNum) > 0; }
    bool IsInternationalIndex(int codeNum) override { return internationalIndexes.count(codeNum) > 0; }
    bool IsHIndexCode(int codeNum) override { return hIndexes.count(codeNum) > 0; }
    std::vector<int> MultDayDates() override { return multDayDates; }
    TRedGreenMarks GetRedGreen(int codeNum) override
    {
        // Recorded before the lookup, so reads of codes without markers are counted as well. The
        // list is separate from the call log and is not emptied by log.clear().
        redGreenRead.push_back(codeNum);
        // Uses find because operator[] would insert an empty entry into the test's map for every
        // unknown code.
        const auto found = redGreen.find(codeNum);
        return found == redGreen.end() ? TRedGreenMarks{} : found->second;
    }
    int GetIndexMoment() override { return indexMoment; }

    // Stands for a page being entered. With false, the dispatcher must ignore new notices and drop
    // waiting ones.
    bool pageLock = true;
    int displayType = MinuteDisplay;
    int code = 600000;
    bool sameCodeSwitch = false;
    bool level2 = true;
    bool level2Index = false;
    bool shenzhen = false;
    int marketType = 10;
    THistoryPeriod period = THistoryPeriod::Day;
    std::set<int> ahCodes, warrants, indexes, internationalIndexes, hIndexes;
    // Handed out in the order the test wrote it; the code that picks the shown days sees exactly
    // this order.
    std::vector<int> multDayDates;
    std::map<int, TRedGreenMarks> redGreen;
    std::vector<int> redGreenRead;
    int indexMoment = 93000;
};

// Sends nothing and keeps no subscription state: each method only logs its own name and arguments.
// A cancellation is therefore logged even if nothing was requested before.
class FakeRequests : public IQuoteRequests {
public:
    explicit FakeRequests(TLog& log) : log_(log) {}

    void SendIndustrySort(const QString& params) override { log_.push_back(Call("SendIndustrySort", params)); }
    void SendHQ_RelaData(const QString& codes) override { log_.push_back(Call("SendHQ_RelaData", codes)); }
    void SendHQ_RelaInduData(const QString& codes) override { log_.push_back(Call("SendHQ_RelaInduData", codes)); }
    void SendHQ_UpSpeedData(const QString& codes) override { log_.push_back(Call("SendHQ_UpSpeedData", codes)); }
    void SendHQ_UpSpeedInduData(const QString& codes) override { log_.push_back(Call("SendHQ_UpSpeedInduData", codes)); }
    void AddMultIndexMinuteDate(int code) override { log_.push_back(Call("AddMultIndexMinuteDate", code)); }
    void AddMultStockMinuteDate(int code) override { log_.push_back(Call("AddMultStockMinuteDate", code)); }
    void SendHQ_HisReal(int code, int spare, bool flag, const QString& dates, int market) override
    {
        // The dates are one argument already joined by commas, so they stay a single word in the
        // line, between the flag and the market.
        log_.push_back(Call("SendHQ_HisReal", code, spare, flag, dates, market));
    }
    void SendHQ_AhHisReal(int code, int spare, bool flag, const QString& dates, int market) override
    {
        log_.push_back(Call("SendHQ_AhHisReal", code, spare, flag, dates, market));
    }
    void UnsubHQ_INDUSTRYSORT() override { log_.push_back(Call("UnsubHQ_INDUSTRYSORT")); }
    void UnsubZjFlowsNowRealData(int address) override { log_.push_back(Call("UnsubZjFlowsNowRealData", address)); }
    void UnsubNowData() override { log_.push_back(Call("UnsubNowData")); }
    void UnsubRedGreen() override { log_.push_back(Call("UnsubRedGreen")); }
    void UnsubHQ_UpSpeedInduData() override { log_.push_back(Call("UnsubHQ_UpSpeedInduData")); }
    void UnsubHQ_UpSpeedData() override { log_.push_back(Call("UnsubHQ_UpSpeedData")); }

    void SendHQ_L2RealMinData(int code, int market) override { log_.push_back(Call("SendHQ_L2RealMinData", code, market)); }
    void SendHQ_L2IndexRealMinData(int code, int market) override
    {
        log_.push_back(Call("SendHQ_L2IndexRealMinData", code, market));
    }
    void SendParaOneL2Data(int code, int market) override { log_.push_back(Call("SendParaOneL2Data", code, market)); }
    void SendHQ_DDerStatL2Data(int code, int market) override { log_.push_back(Call("SendHQ_DDerStatL2Data", code, market)); }
    void SendHQ_L2MainHoldStatData(int code, int market) override
    {
        log_.push_back(Call("SendHQ_L2MainHoldStatData", code, market));
    }
    void SendHQ_L2DisperseHoldStatData(int code, int market) override
    {
        log_.push_back(Call("SendHQ_L2DisperseHoldStatData", code, market));
    }
    void SendHQ_L2MainHoldData(int code, THistoryPeriod period, int market, bool quiet) override
    {
        log_.push_back(Call("SendHQ_L2MainHoldData", code, period, market, quiet));
    }
    void SendHQ_L2DisperseHoldData(int code, THistoryPeriod period, int market, bool quiet) override
    {
        log_.push_back(Call("SendHQ_L2DisperseHoldData", code, period, market, quiet));
    }
    void SendHQ_DDEL2Data(int code, THistoryPeriod period, int market, bool local) override
    {
        // With code 600000, a period numbered 2, market -1 and local set, the line reads
        // "SendHQ_DDEL2Data 600000 2 -1 true".
        log_.push_back(Call("SendHQ_DDEL2Data", code, period, market, local));
    }
    void SendParaL2Data(int code, THistoryPeriod period, int market, bool local) override
    {
        log_.push_back(Call("SendParaL2Data", code, period, market, local));
    }
    void UnsubHQ_LEAVEORDERL2() override { log_.push_back(Call("UnsubHQ_LEAVEORDERL2")); }
    void UnsubSZHQ_L2Now() override { log_.push_back(Call("UnsubSZHQ_L2Now")); }
    void UnsubHQ_DEALL2() override { log_.push_back(Call("UnsubHQ_DEALL2")); }
    void UnsubSZHQ_DEALL2() override { log_.push_back(Call("UnsubSZHQ_DEALL2")); }
    void UnsubHQ_ORDERQUEUELS2() override { log_.push_back(Call("UnsubHQ_ORDERQUEUELS2")); }
    void UnsubSZHQ_ORDERQUEUELS2() override { log_.push_back(Call("UnsubSZHQ_ORDERQUEUELS2")); }
    void UnsubHQ_ORDERQUEUELB2() override { log_.push_back(Call("UnsubHQ_ORDERQUEUELB2")); }
    void UnsubSZHQ_ORDERQUEUELB2() override { log_.push_back(Call("UnsubSZHQ_ORDERQUEUELB2")); }
    void UnsubHQ_ORDERQUEUELBIGB2() override { log_.push_back(Call("UnsubHQ_ORDERQUEUELBIGB2")); }
    void UnsubHQ_ORDERQUEUELBIGS2() override { log_.push_back(Call("UnsubHQ_ORDERQUEUELBIGS2")); }

private:
    TLog& log_;
};

// The methods that go through Run can be interrupted by the reentry hook. SendShortLineCommand and
// asyndwndtntcrlDataDownCKKLineMineDataChange log directly because they carry a value, so naming
// one of them in reenterIn has no effect.
class FakeWindow : public INoticeWindow {
public:
    explicit FakeWindow(TLog& log) : log_(log) {}

    bool GetIsL2HQ() override { return l2HQ; }
    bool IsDDETechIndex() override { return ddeIndicator; }
    bool IsMajorHoldTechIndex() override { return majorHoldIndicator; }
    bool IsHoldTechIndex() override { return holdIndicator; }
    void ReflushL2BuySelLeaveOrderBill() override { Run("ReflushL2BuySelLeaveOrderBill"); }
    void ReflushL2DDEData() override { Run("ReflushL2DDEData"); }
    void ReflushL2OrderBuyQueue() override { Run("ReflushL2OrderBuyQueue"); }
    void ReflushL2OrderSelQueue() override { Run("ReflushL2OrderSelQueue"); }
    void FillPieBillData() override { Run("FillPieBillData"); }
    void RefreshIndustIdxData() override { Run("RefreshIndustIdxData"); }
    void RefreshIndustIdxDetailData() override { Run("RefreshIndustIdxDetailData"); }
    void RefreshIndustRelatData() override { Run("RefreshIndustRelatData"); }
    void RefreshIndustDetRelaUpRate() override { Run("RefreshIndustDetRelaUpRate"); }
    void RefreshPreName() override { Run("RefreshPreName"); }
    QString GetRelationCodes() override { return relationCodes; }
    QString GetIndustCodes() override { return industCodes; }
    void RepaintFlyWindow() override { Run("RepaintFlyWindow"); }
    void RepaintFlyWindowTwo() override { Run("RepaintFlyWindowTwo"); }
    void RepaintAreaStat() override { Run("RepaintAreaStat"); }
    // The index and the stock check share one set of codes. Which of the two caches the code under
    // test has chosen shows only in the AddMult line that FakeRequests logs.
    bool CheckMultIndexDateArray(int code) override { return cachedCodes.count(code) > 0; }
    bool CheckMultStockDateArray(int code) override { return cachedCodes.count(code) > 0; }
    // Returns the date itself when it has to be requested and 0 when it is held; the code is
    // ignored. With missingDates {20250109}, the date 20250109 comes back unchanged and 20250110
    // gives 0.
    int CheckSendCommand(int, int date) override { return missingDates.count(date) > 0 ? date : 0; }
    void CheckRefreshStockInfo() override { Run("CheckRefreshStockInfo"); }
    void EmptyL2ShortTrvItem() override { Run("EmptyL2ShortTrvItem"); }
    void SendShortLineCommand(bool subscribe) override { log_.push_back(Call("SendShortLineCommand", subscribe)); }
    void tmrShortTrvTimer(QObject*) override { Run("tmrShortTrvTimer"); }
    void asyndwndtntcrlDataDownCKKLineMineDataChange(QObject*, int value) override
    {
        log_.push_back(Call("asyndwndtntcrlDataDownCKKLineMineDataChange", value));
    }

    bool l2HQ = false;
    bool ddeIndicator = false;
    bool majorHoldIndicator = false;
    bool holdIndicator = false;
    QString relationCodes;
    QString industCodes;
    std::set<int> cachedCodes;
    std::set<int> missingDates;
    // Runs inside the named routine, as a refresh that processes events would.
    std::string reenterIn;
    // Used up by its first run, so a test that wants a second interruption has to assign it again.
    std::function<void()> reentry;

private:
    // Logs the name, runs the hook if it is meant for this routine, then logs an "end" line.
    // Without a matching hook there is no "end" line, so ordinary refreshes leave one entry each.
    void Run(const char* name)
    {
        log_.push_back(name);
        if (reentry && reenterIn == name) {
            // The hook is taken out before it runs, so a nested call of the same routine does not
            // start it again. The explicit reset is needed because a moved-from std::function has
            // an unspecified value.
            auto once = std::move(reentry);
            reentry = nullptr;
            once();
            // Not reached when the hook throws: the log then holds only the routine's name, and
            // the exception goes on to the caller with the hook already cleared.
            log_.push_back(std::string("end ") + name);
        }
    }

    TLog& log_;
};

// One class serves four states; the name given at construction prefixes each line, so
// "KLine.RequestData" and "Minute.RequestData" can be told apart in the shared log.
class FakeState : public INoticeState {
public:
    FakeState(TLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void RequestData() override { log_.push_back(name_ + ".RequestData"); }
    void UpdateData() override { log_.push_back(name_ + ".UpdateData"); }
    void RegHisIndexData(int code, THistoryPeriod period) override
    {
        // The joined name is a temporary, which lives until the end of the full expression. Call
        // copies the text before then, so the pointer is still valid when it is read.
        log_.push_back(Call((name_ + ".RegHisIndexData").c_str(), code, period));
    }
    void RegHisStockData(int code, THistoryPeriod period) override
    {
        log_.push_back(Call((name_ + ".RegHisStockData").c_str(), code, period));
    }

private:
    TLog& log_;
    std::string name_;
};

// The two overloads leave different lines: the bare "Right.UpdateData" without arguments, and for
// example "Right.UpdateData 3 true" when parts and the call-auction flag are given.
class FakeRightState : public INoticeRightState {
public:
    explicit FakeRightState(TLog& log) : log_(log) {}
    void UpdateData() override { log_.push_back("Right.UpdateData"); }
    void UpdateData(unsigned parts, bool callAuction) override
    {
        log_.push_back(Call("Right.UpdateData", parts, callAuction));
    }

private:
    TLog& log_;
};

// The states are members returned by reference, so they live exactly as long as the centre and
// write to the same log as it does.
class FakeCentre : public INoticeCentre {
public:
    explicit FakeCentre(TLog& log)
        : log_(log), minute(log, "Minute"), kline(log, "KLine"), klineTwo(log, "KLineTwo"), tech(log, "Tech"),
          right(log)
    {
    }
    int GetDisplayType() override { return displayType; }
    bool IsMultKLine() override { return multKLine; }
    void UpdateData() override { log_.push_back("Centre.UpdateData"); }
    INoticeState& GetMinuteControlState() override { return minute; }
    INoticeState& GetKLineControl() override { return kline; }
    INoticeState& GetKLineControlTwo() override { return klineTwo; }
    INoticeState& GetTechControlState() override { return tech; }
    INoticeRightState& GetRightControlState() override { return right; }

    // Independent of the field of the same name in FakeSecurity. A test has to set the one that
    // the code under test reads, or both.
    int displayType = 0;
    bool multKLine = false;

private:
    TLog& log_;

public:
    // Declared after log_, which matches the order of the constructor's list, since members are
    // built in declaration order. Each state receives the constructor's own argument, not log_.
    FakeState minute, kline, klineTwo, tech;
    FakeRightState right;
};

}  // namespace noticetest
