/*
 * Supplies the surroundings that tests of the window's collaborators need without creating the
 * real window. WindowTest builds a data centre, a set of real widgets and a FakeWindow, and hands
 * the widgets and the fake to a TPricePanelSwitch. A test sets the fake's public fields to choose
 * the state the window reports, drives the code under test, and then looks in the recorded calls
 * or at the widgets. The members are built in an order that matters, because later ones refer to
 * earlier ones and the saved globals have to be restored last.
 */
#pragma once

// The chart window's parts, made offscreen over a small data centre, and a
// window that records what the code change and the price panels ask of it.

#include "ServiceFakes.h"
#include "DataCentreFixture.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/CodeChangeWindow.h"
#include "IntradayChartL2/parts/PricePanelWindow.h"
#include "IntradayChartL2/window/PricePanels.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace windowtest {

using IntradayChartL2::TWindowTimer;

using graphkittest::Pufa;
inline constexpr int ShanghaiB = 900901;    // Shanghai B share, market type 11
using graphkittest::PingAn;
// A Shenzhen number is 1000000 plus the six-digit code: 000002 becomes 1000002 and 200002 becomes
// 1200002. The Shanghai B share uses its code, 900901, unchanged.
inline constexpr int Vanke = 1000002;       // Shenzhen A share, market type 0
inline constexpr int ShenzhenB = 1200002;   // Shenzhen B share, market type 1
using graphkittest::Composite;
inline constexpr int HangSeng = 3000001;    // Hong Kong index, market type 32

// Stands in for the host's address service. Names exist when the test has put them in known, which
// starts empty, and requests are kept as text in which the arguments are joined by a bar.
class FakeAddresses : public servicefakes::NullAddressServices {
public:
    bool AddressExists(const QString& name) override { return known.contains(name); }
    void EnterAddressByName(const QString& name, const QString& param) override { entered << name + u'|' + param; }
    void EnterAddressByNo(int number, const QString& param) override
    {
        // Goes to the same list as entries by name, so the order between the two kinds is kept.
        // Number 7 with the parameter "x" is stored as "7|x".
        entered << QString::number(number) + u'|' + param;
    }
    void ChangeCurCode(const QString& code, int a, int b) override
    {
        notices << QStringLiteral("%1|%2|%3").arg(code).arg(a).arg(b);
    }

    QStringList known;
    QStringList entered;
    QStringList notices;
};

// The data centre with a few securities, the code service and the host's addresses.
class DataCentre {
public:
    // Makes the store and the fake addresses current for the code under test, which finds them
    // through the global services. One store object serves both as the quote store and as the code
    // service, so securities added here are visible through either.
    DataCentre()
        : store(std::make_shared<QuoteStore::TQuoteStore>()),
          addresses(std::make_shared<FakeAddresses>()),
          quoteStore_(QuoteStore::QuoteStore5, store),
          codes_(ZorPlugInterface::CodeNumServices, store),
          addresses_(ZorPlugInterface::AddressServices, addresses)
    {
        store->AddSecurity(10, Pufa, QStringLiteral("600000"), QStringLiteral("浦发银行"), 10.5F);
        store->AddSecurity(11, ShanghaiB, QStringLiteral("900901"), QStringLiteral("云赛B股"), 0.5F);
        store->AddSecurity(0, PingAn, QStringLiteral("000001"), QStringLiteral("平安银行"), 12.0F);
        store->AddSecurity(0, Vanke, QStringLiteral("000002"), QStringLiteral("万科A"), 8.0F);
        store->AddSecurity(1, ShenzhenB, QStringLiteral("200002"), QStringLiteral("万科B"), 5.0F);
        // Shares the code text 000001 with the Shenzhen share above but has another number and
        // market type, so the text alone does not identify a security here.
        store->AddSecurity(19, Composite, QStringLiteral("000001"), QStringLiteral("上证指数"), 3000.0F);
        store->AddSecurity(32, HangSeng, QStringLiteral("HSI"), QStringLiteral("恒生指数"), 20000.0F);
    }

    // Constant pointers, so a test can change the objects but cannot swap them for others that the
    // services would not know. They are declared before the Assigned members, whose initialisers
    // use them.
    const std::shared_ptr<QuoteStore::TQuoteStore> store;
    const std::shared_ptr<FakeAddresses> addresses;

private:
    servicefakes::Assigned<QuoteStore::TQuoteStore> quoteStore_;
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes_;
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addresses_;
};

// Records every routine asked as its name with its arguments.
class FakeWindow : public IntradayChartL2::ICodeChangeWindow, public IntradayChartL2::IPricePanelWindow {
public:
    // The const queries answer from the public fields or a fixed value and leave no entry in
    // calls. The other routines are logged, so a test can compare the calls without the queries in
    // between.
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool IsMultKLine() const override { return multKLine; }
    bool IsL2Display() const override { return l2Display; }
    void SetMultDayCodeNum(int codeNum) override { log("SetMultDayCodeNum", codeNum); }
    std::vector<int> MultDayRequestDates() const override { return requestDates; }
    void StartTimer(TWindowTimer timer) override { log("StartTimer", int(timer)); }
    void StopTimer(TWindowTimer timer) override { log("StopTimer", int(timer)); }
    void RunTimer(TWindowTimer timer) override { log("RunTimer", int(timer)); }
    // The flag is not recorded; the entry holds just the code number.
    void SetCodeNumTradeTime(int codeNum, bool) override { log("SetCodeNumTradeTime", codeNum); }
    void FillPieBillData() override { log("FillPieBillData"); }
    void ReqMinuteBotEx(const QString& tab) override { log("ReqMinuteBotEx", tab); }
    void ResetRelaRect() override { log("ResetRelaRect"); }
    void ChangKLineType() override { log("ChangKLineType"); }
    void SetMenuItemCheck() override { log("SetMenuItemCheck"); }
    void SetMultStockMultDays(bool value) override { log("SetMultStockMultDays", int(value)); }
    void SetDelMultStockEnabled(bool value) override { log("SetDelMultStockEnabled", int(value)); }
    void SendHisRealCommand(int codeNum, const QString& dates) override
    {
        // Number and dates are joined without a separator: 1000002 with "20120506" is logged as
        // SendHisRealCommand(100000220120506).
        log("SendHisRealCommand", QString::number(codeNum) + dates);
    }
    void MultDayMinuteReq(const QString& code) override { log("MultDayMinuteReq", code); }
    void GetInductIndexRela(const QString& code) override { log("GetInductIndexRela", code); }
    void RefreshIndustIdxDetailData() override { log("RefreshIndustIdxDetailData"); }
    void CheckScrollBar() override { log("CheckScrollBar"); }
    void lblOpenInfoFormClick() override { log("lblOpenInfoFormClick"); }
    void ReqRelaInfo(const QString& id, QString& serverPath) override
    {
        log("ReqRelaInfo", id);
        // Hands the path back through the reference, as the caller expects. It stays empty unless
        // the test sets relaInfoPath.
        serverPath = relaInfoPath;
    }
    void StartRelaInfoDownload(const QString& path) override { log("StartRelaInfoDownload", path); }
    void FPanelRelaInfoCaptionUp() override { log("FPanelRelaInfoCaptionUp"); }
    void CheckLevel2Tech(const QString& name) override { log("CheckLevel2Tech", name); }
    bool IsMajorHoldTechIndex() const override { return majorHold; }
    void HideTransPanel() override { log("HideTransPanel"); }

    void Panel1Resize() override { log("Panel1Resize"); }
    void RequestHQData() override { log("RequestHQData"); }
    void RTabIndexChange() override { log("RTabIndexChange"); }
    int IntradayChartL2AddressNo() const override { return 7; }
    void FocusEdit() override { log("FocusEdit"); }
    void UpdateData() override { log("UpdateData"); }
    void UnsubscribeCommand(const QString& stream) override { log("UnsubscribeCommand", stream); }
    void RequestL2NowDataEx() override { log("RequestL2NowDataEx"); }
    bool ShowShortLineOptions() override
    {
        log("ShowShortLineOptions");
        // Plays the user's answer to the options dialog: true for confirmed, which is the default,
        // false for cancelled.
        return shortLineConfirmed;
    }
    void SendShortLineCommand(bool subscribe) override { log("SendShortLineCommand", int(subscribe)); }

    // Compares whole entries, arguments included. After log("RunTimer", 3) the entry is
    // "RunTimer(3)", and asking for "RunTimer" alone gives false.
    bool Asked(const QString& call) const { return calls.contains(call); }
    // Builds the text that the timer routines log, so a test can name the timer by its enum value:
    // Timer("StopTimer", t) equals the entry left by StopTimer(t).
    static QString Timer(const char* verb, TWindowTimer timer)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(verb)).arg(int(timer));
    }

    bool kLineDisplay = false;
    bool multKLine = false;
    bool l2Display = true;
    bool majorHold = false;
    bool shortLineConfirmed = true;
    std::vector<int> requestDates;
    QString relaInfoPath;
    QStringList calls;

private:
    void log(const char* name) { calls << QLatin1String(name); }
    // Numbers end up in the same "name(value)" form as text. Flags are cast to int by the callers
    // and so appear as 1 or 0.
    void log(const char* name, int value) { log(name, QString::number(value)); }
    void log(const char* name, const QString& value)
    {
        // Both values are filled in by one arg call, so a percent sign followed by a digit inside
        // the value is not mistaken for a placeholder.
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), value);
    }
};

// Every part the code change and the price panels work on, on one hidden host.
class ChartWidgets {
public:
    ChartWidgets()
    {
        // The host takes the place of the main panel. The widgets below are its children and are
        // deleted with it, so the raw pointers in parts are valid as long as this object lives.
        parts.Panel1 = &host;
        parts.panInfoForm = new QWidget(&host);
        parts.panInfoForm->resize(100, 0);
        parts.MinuteVcl1 = new ZorControl::TMinuteVcl(&host);
        parts.KLineOne = new ZorControl::TKLineVcl(&host);
        parts.KLineTwo = new ZorControl::TKLineVcl(&host);
        parts.TechVcl1 = new ZorControl::TTechVcl(&host);
        parts.L1VclLOne = new ZorControl::TL1Vcl(&host);
        parts.L1VclLTwo = new ZorControl::TL1Vcl(&host);
        parts.L2Vcl1 = new ZorControl::TL1Vcl(&host);
        parts.L2Vcl1->SetIsCurL2Form(true);
        // Starts in the level-1 state. The explicit hide also keeps the panel out of sight if a
        // test shows the host.
        parts.L2Vcl1->hide();
        // The first level-1 panel and the level-2 panel each get a related list of their own.
        // L1VclLTwo gets none, as in the real window.
        parts.L1VclLOne->PricePanRela = new ZorControl::TPricePanRela(&host);
        parts.L2Vcl1->PricePanRela = new ZorControl::TPricePanRela(&host);
        parts.FStringgridL2Bot = new GraphKit::TStringgridL2Bot(&host);
        parts.FStringgridL2Bot->hide();
        parts.FTechIndexTabs = new GraphKit::TTechIndexTabs(&host);
        parts.FTechIndexTabs->SetTabList({QStringLiteral("成交量"), QStringLiteral("量比"), QStringLiteral("买卖力道")});
        parts.FSGridIndustIdx = new GraphKit::TSGridIndustIdx(&host);
        parts.FSGridIndustIdx->hide();
        parts.FSGridIndustBid = new GraphKit::TSGridRelationBid(&host);
        parts.FSGridIndustBid->hide();
        parts.FCompositeTabs = new GraphKit::TCompositeTabs(&host);
        // The order of the calls fixes the indexes: the indicators become group 0, which
        // Indicators() relies on, and the templates group 1. Group 0 can be activated only once it
        // has been added.
        addGroup({QStringLiteral("MACD"), QStringLiteral("WVAD"), QStringLiteral("KDJ")});
        addGroup({QStringLiteral("模板1")});
        parts.FCompositeTabs->SetActiveTabParam(parts.FCompositeTabs->GetTabParam(0));
    }

    GraphKit::TTabParam& Indicators() { return *parts.FCompositeTabs->GetTabParam(0); }
    QStringList IndicatorTabs() { return Indicators().Tabs().Strings(); }

    QWidget host;
    IntradayChartL2::TChartParts parts;

private:
    void addGroup(const QStringList& tabs)
    {
        auto group = std::make_unique<GraphKit::TTabParam>(*parts.FCompositeTabs);
        group->SetTabList(tabs);
        // The strip takes over the group here; reach it afterwards through GetTabParam.
        parts.FCompositeTabs->TabParams.push_back(std::move(group));
    }
};

// Keeps the chart globals of one test from the next.
class ChartGlobalsGuard {
public:
    // Writes back what the member initialisers below read when the guard was made. To be of use it
    // has to be constructed before anything that changes these globals.
    ~ChartGlobalsGuard()
    {
        GraphKit::GHideTradeAnaly = hide_;
        GraphKit::GCodeNum2 = code2_;
        QuoteStore::IsLevel2Power = power_;
    }

private:
    std::uint8_t hide_ = GraphKit::GHideTradeAnaly;
    std::int32_t code2_ = GraphKit::GCodeNum2;
    bool power_ = QuoteStore::IsLevel2Power;
};

// The window's parts over the data centre, with the price-panel switch every
// collaborator of the window works with.
class WindowTest : public ::testing::Test {
protected:
    // First member, hence built first and destroyed last: the globals are saved before the other
    // members touch them and restored after those are gone.
    ChartGlobalsGuard globals;
    DataCentre data;
    std::shared_ptr<GraphKit::TMinuteGraphDM> dm = GraphKit::AcquireMinuteGraphDM();
    ChartWidgets widgets;
    IntradayChartL2::TChartParts& parts = widgets.parts;
    FakeWindow window;
    // Holds on to the parts, the data module and the fake window, so it is declared after them and
    // destroyed before them.
    IntradayChartL2::TPricePanelSwitch panels{parts, *dm, window};
};

}  // namespace windowtest
