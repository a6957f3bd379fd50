/*
 * Lets the chart states run in a test without a real window or connection. A test fills the parts
 * it needs, makes the centre over them and sets the answers the fakes should give; then it calls a
 * state taken from the centre. What the state asks of the window or sends as a request is kept as
 * text in two separate lists, which the test compares afterwards. The centre has to be made before
 * a state is fetched, because its pointer is null until then.
 */
#pragma once

// A window and a request log for the chart states, and a centre over them.

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"

#include <QStringList>

#include <memory>

namespace statetest {

using namespace IntradayChartL2;

// The getters answer from public fields that a test may change between calls, and the commands
// only add their name to calls.
class FakeWindow : public IStateWindow {
public:
    bool L2RefreshFlag() const override { return l2Refresh; }
    int FPriorRightTab() const override { return rightTab; }
    int FPriorBotTab() const override { return bottomTab; }
    void tmrCKOREDERSTATL2Timer() override { calls << QStringLiteral("tmrCKOREDERSTATL2Timer"); }
    void SendShortLineCommand(bool subscribe) override
    {
        // The flag is written as a number, so subscribing gives ShortLine(1) and unsubscribing
        // ShortLine(0).
        calls << QStringLiteral("ShortLine(%1)").arg(int(subscribe));
    }
    const TChartPictures& Pictures() const override { return pictures; }
    void SetAccuracyThree() override { calls << QStringLiteral("SetAccuracyThree"); }
    void StopTmrIndustIdx() override { calls << QStringLiteral("StopTmrIndustIdx"); }
    int LastChangedCode() const override { return lastCode; }

    // True by default, so a test has to switch it off to see a state without the refresh.
    bool l2Refresh = true;
    int lastCode = 0;
    int rightTab = 0;
    int bottomTab = 0;
    TChartPictures pictures;
    QStringList calls;
};

// Every request as "Name(arg,arg,...)", booleans as 0 and 1.
class RecordingRequests : public IStateRequests {
public:
    bool SameCodePageSwitch() const override { return sameCode; }
    void SetChartCode(int codeNum) override { log << Call("SetChartCode", codeNum); }
    void SendNowData(int a, const QString& c, int m, bool k) override { log << Call("SendNowData", a, c, m, k); }
    void SendAHNowData(int a, const QString& c, int m, bool k) override { log << Call("SendAHNowData", a, c, m, k); }
    void SendSZAHNowData(int a, const QString& c, int m, bool k) override
    {
        log << Call("SendSZAHNowData", a, c, m, k);
    }
    void SendMinuteData(int c, int m) override { log << Call("SendMinuteData", c, m); }
    void SendAHMinuteData(int c, int m) override { log << Call("SendAHMinuteData", c, m); }
    void SendStockDealExData(int c, int n, int m) override { log << Call("SendStockDealExData", c, n, m); }
    void SendAHStockDealExData(int c, int m) override { log << Call("SendAHStockDealExData", c, m); }
    void SendJHJJData(int c, int m) override { log << Call("SendJHJJData", c, m); }
    void SendRedGreen(const QString& c, int m) override { log << Call("SendRedGreen", c, m); }
    void SendHistoryData(int c, THistoryPeriod p, int m, bool s, bool o) override
    {
        // The period is logged as its number, so an expected text must give the number and not the
        // name.
        log << Call("SendHistoryData", c, int(p), m, s, o);
    }
    void SendL2NowData(int a, const QString& c, int m) override { log << Call("SendL2NowData", a, c, m); }
    void SendL2NowDataEx(int a, const QString& c, int m, int q, int p, int n) override
    {
        log << Call("SendL2NowDataEx", a, c, m, q, p, n);
    }
    void SendSZPreName(int a, const QString& c) override { log << Call("SendSZPreName", a, c); }
    void SendZjFlowsNowRealData(int a, int c, int m) override { log << Call("SendZjFlowsNowRealData", a, c, m); }
    // The cast is needed: an unsigned value converts equally well to int and to bool, so the call
    // to Text would be ambiguous.
    void SendCloseZjFlowsData(int a, unsigned mask) override { log << Call("SendCloseZjFlowsData", a, int(mask)); }
    void SendParaL2Data(int c, THistoryPeriod p, int m, bool l) override
    {
        log << Call("SendParaL2Data", c, int(p), m, l);
    }
    void DeleteL2ReCommandList(int a, int m, bool k) override { log << Call("DeleteL2ReCommandList", a, m, k); }
    void DeleteCommand(int a, const QString& n) override { log << Call("DeleteCommand", a, n); }

    // Makes the next RequestData take the short way of a page switch that keeps the security.
    bool sameCode = false;
    QStringList log;

private:
    // The overload is picked by the argument's type. Text has to arrive as a QString: a plain
    // string literal would be turned into a bool and logged as 1.
    static QString Text(const QString& value) { return value; }
    static QString Text(int value) { return QString::number(value); }
    static QString Text(bool value) { return QString::number(int(value)); }
    // Turns each argument into text in the order given and joins them with commas without spaces,
    // so SendMinuteData with 600000 and -1 becomes SendMinuteData(600000,-1).
    template <typename... TArgs>
    static QString Call(const char* name, const TArgs&... args)
    {
        const QStringList texts{Text(args)...};
        return QString::fromLatin1(name) + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
};

// A centre over the parts a test makes, with the fakes.
struct CentreFixture {
    TChartParts parts;
    FakeWindow window;
    RecordingRequests requests;
    // Declared last, so it is destroyed before the parts, the window and the requests it was made
    // over.
    std::unique_ptr<TMControlCenter> centre;

    // Kept out of construction so that a derived page or a test can fill parts first.
    void MakeCentre() { centre = std::make_unique<TMControlCenter>(TStateContext{parts, window, requests}, 1, false); }
};

}  // namespace statetest
