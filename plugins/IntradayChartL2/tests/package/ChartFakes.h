/*
 * Lets the chart pages run without a real chart window or host. The fake window writes the
 * routines that the pages call into one list of strings, in call order, and answers questions from
 * public fields that a test sets beforehand. The code service answers from a small table of market
 * types, and the system service moves the lent panel under a widget of its own. The panel thus
 * travels between two parents, the window's form and the host widget, and its parent tells who has
 * it.
 */
#pragma once

// Stand-ins for the chart window and the host's services around the chart pages.
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageSwitch.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace chartfakes {

using namespace ZorPlugInterface;
using IntradayChartL2::TChartMenuItem;

// Overrides a routine without arguments so that it only records its own name; #routine turns the
// name into the string.
#define CHART_CALL(routine) \
    void routine() override { calls << QStringLiteral(#routine); }
// The same for one argument, whose value goes into the entry: SetZoomFactor called with 3 records
// "SetZoomFactor(3)". The Text overloads do the formatting.
#define CHART_CALL_ARG(routine, Type) \
    void routine(Type value) override { calls << QStringLiteral(#routine "(%1)").arg(Text(value)); }

// Without this overload a bool would convert to int and be recorded as 1 or 0, and expectations
// such as "SetCompositeGroupSwitching(false)" would not match.
inline QString Text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString Text(int value)
{
    return QString::number(value);
}
inline QString Text(const QString& value)
{
    return value;
}

// Records every routine the pages call, in order; the questions answer from
// its public fields.
class FakeChartWindow : public IntradayChartL2::IChartWindow {
public:
    // The panel starts as a child of the form. This relies on form being declared before panel, as
    // members are initialised in the order of their declaration.
    FakeChartWindow() : panel(new QWidget(&form)) {}

    QWidget* Form() override { return &form; }
    QWidget* Panel1() override { return panel; }
    void TakeBackPanel1() override
    {
        calls << QStringLiteral("TakeBackPanel1");
        // Undoes FakeSystem::ShowPanelPage: the panel is a child of the form again.
        panel->setParent(&form);
    }
    bool IsShowing() override { return false; }
    CHART_CALL(FocusEdit)
    void Panel1Resize() override
    {
        // Recorded before the throw, so that a failing layout still shows up in the calls.
        calls << QStringLiteral("Panel1Resize");
        if (failingLayout)
            throw std::runtime_error("layout failed");
    }

    CHART_CALL_ARG(SetCurAddressNo, int)
    void SetDisplayType(int type) override
    {
        calls << QStringLiteral("SetDisplayType(%1)").arg(type);
        // Kept as well as recorded, because the pages can ask for it through GetDisplayType.
        displayType = type;
    }
    int GetDisplayType() override { return displayType; }
    CHART_CALL(UpdateThemeColor)
    CHART_CALL(InitData)
    CHART_CALL(RightPanelInitData)
    bool IsMultKLine() override { return multKLine; }
    void miMultKLineClick() override
    {
        calls << QStringLiteral("miMultKLineClick");
        // The click is a toggle: called while the layout is off, it would switch it on.
        multKLine = !multKLine;
    }

    CHART_CALL_ARG(CodeNumChangeTo, int)
    void RequestHQData() override
    {
        calls << QStringLiteral("RequestHQData");
        // The flag is read at the moment of the request. The switch ends with the page change, so
        // a test looking afterwards would find it off already.
        requestedOnSameCode = IntradayChartL2::IsSameCodeSwitch();
    }
    CHART_CALL(UnsubCommand)
    CHART_CALL(SaveMyFocus)

    CHART_CALL(HideDrawLineTool)
    CHART_CALL(FreeAreaStat)
    CHART_CALL(HideAreaStat)
    CHART_CALL(HideKLineFlyWindows)
    CHART_CALL(HideMinuteFlyWindow)
    CHART_CALL(HideFlyWin)
    CHART_CALL(HideTransPanel)
    CHART_CALL(FreeFlyWindowTwo)
    CHART_CALL(FreeKLineFlyWindows)
    CHART_CALL(FreeMinuteFlyWindow)

    CHART_CALL(ShowMinuteChart)
    bool HaveMultMin(int) override { return true; }
    CHART_CALL(SetMinuteOneDay)
    int MinuteDays() override { return 1; }
    CHART_CALL(MinuteClearMine)
    CHART_CALL(MinuteInitCompetePrice)
    CHART_CALL_ARG(SetMinuteEntered, bool)
    bool HasMineRect() override { return false; }
    CHART_CALL(DelMineRect)
    CHART_CALL(HideCompositeTabs)
    CHART_CALL(AddMinuteTabsIndex)
    CHART_CALL(AddMinuteTabsStock)
    CHART_CALL(ApplyMinuteTabs)
    bool CheckIsMultStockMultDays() override { return false; }
    bool CheckHaveWarrant(const QString&) override { return false; }
    CHART_CALL_ARG(UpdateCurrMultStock, const QString&)
    CHART_CALL_ARG(ChangeToMinuteDisplay, int)
    bool CheckExistMultStock(int, int&) override { return false; }
    void SetMultStock(int, int) override { calls << QStringLiteral("SetMultStock"); }
    bool IsMultIndex() override { return false; }
    void UpdateMultStockIndex(const QString&, const QString&) override { calls << QStringLiteral("UpdateMultStockIndex"); }
    CHART_CALL(ReqMultStock)

    CHART_CALL(ShowKLineChart)
    CHART_CALL(ShowKLineCharts)
    CHART_CALL(HideKLineTwo)
    CHART_CALL(HideKLineCharts)
    CHART_CALL_ARG(SetZoomFactor, int)
    CHART_CALL_ARG(SetUseQuanDate, int)
    int KLinePeriod() override { return period; }
    CHART_CALL_ARG(SetKLineFlyData, bool)
    bool IsMinorKLineChanged() override { return false; }
    CHART_CALL(KLineClearMine)
    CHART_CALL(KLineTwoClearMine)
    CHART_CALL(KLineStateInitData)
    CHART_CALL(KLineTwoStateRefresh)
    CHART_CALL(KLineTwoUpdateThemeColor)

    CHART_CALL_ARG(SetCompositeTabsVisible, bool)
    CHART_CALL_ARG(SetTechIndexTabsVisible, bool)
    CHART_CALL_ARG(SetCompositeGroupSwitching, bool)
    bool TemplateGroupIsEmpty() override { return true; }
    // The tabs are joined with commas into one entry, so a group of one tab shows just its name
    // between the brackets.
    void SetTemplateGroup(const QStringList& tabs) override { calls << QStringLiteral("SetTemplateGroup(%1)").arg(tabs.join(u',')); }
    CHART_CALL_ARG(ActivateCompositeGroup, int)
    CHART_CALL(ShowIndexTechTab)

    void SetMenuVisible(TChartMenuItem item, bool value) override { visible[item] = value; }
    // The menu setters fill the maps below and leave no entry in calls; tests look up the last
    // value of an item.
    void SetMenuEnabled(TChartMenuItem item, bool value) override { enabled[item] = value; }
    void SetMenuChecked(TChartMenuItem item, bool value) override { checked[item] = value; }
    void SetMenuCaption(TChartMenuItem item, const QString& value) override { captions[item] = value; }
    // An item that no page has set counts as visible.
    bool MenuVisible(TChartMenuItem item) override { return visible.value(item, true); }

    CHART_CALL_ARG(SetKeyPressActive, bool)
    CHART_CALL(StopDelayTimers)
    CHART_CALL_ARG(SetMainGraphInterval, int)
    CHART_CALL(StopIndustTimers)
    CHART_CALL(ResetCursor)
    CHART_CALL(InstallHintHandler)

    CHART_CALL(MarkPriceColorStale)
    CHART_CALL(ReadColor)
    CHART_CALL(UpdatPanelRelaInfoColor)
    CHART_CALL(L2BotGetCurSkinColor)

    QWidget form;
    // Belongs to whichever widget is its parent at the time, the form or the host, and is deleted
    // with it.
    QWidget* panel;
    // The recorded calls, oldest first.
    QStringList calls;
    // Whether the last request ran while the same-code switch was on.
    bool requestedOnSameCode = false;
    // -1 until a page chooses its display: 0 for the intraday page, 1 for the K-line page.
    int displayType = -1;
    int period = 1;
    bool multKLine = false;
    // Makes Panel1Resize throw, which breaks an enter off halfway.
    bool failingLayout = false;
    QMap<TChartMenuItem, bool> visible, enabled, checked;
    QMap<TChartMenuItem, QString> captions;
};

#undef CHART_CALL
#undef CHART_CALL_ARG

using FakeAddresses = servicefakes::RecordingAddressServices;
using FakeKeyCodes = servicefakes::RecordingKeyCodes;

// Market types by code (Shenzhen 0 to 9, Shanghai 10 to 19, index 9 and 19)
// and a current code.
class FakeCodes : public servicefakes::NullCodeNumServices {
public:
    // A code missing from the table gives -1, which is neither an index nor an A share. Text that
    // is no number is looked up as 0 and ends there too.
    int GetMarketType(const QString& code) override { return types.value(code.toInt(), -1); }
    int GetMarketType(int code) override { return types.value(code, -1); }
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& code) override
    {
        // The old code has to be saved before it is overwritten, or GetLastCodeNum would return
        // the new one.
        last = current.toInt();
        current = code;
    }
    int GetLastCodeNum() override { return last; }
    bool IsIndex(const QString& code) override { return IsIndex(code.toInt()); }
    // Type 9 is the index of Shenzhen and 19 that of Shanghai, so 1399001 and 1 are indices while
    // 600000 with type 10 is not.
    bool IsIndex(int code) override { return GetMarketType(code) == 9 || GetMarketType(code) == 19; }
    bool IsAStock(const QString& code) override { return GetMarketType(code) == 0 || GetMarketType(code) == 10; }
    // Goes through the string overload, so both forms give the same answer.
    bool IsAStock(int code) override { return IsAStock(QString::number(code)); }
    using NullCodeNumServices::IsLevel2;
    // Overriding one overload would hide the others of the base class; the using line above keeps
    // them callable.
    bool IsLevel2(const QString&) override { return level2; }
    // A fixed date, so that the K-line page's call can be compared as "SetUseQuanDate(20261216)".
    int GetRecDate() override { return 20261216; }

    // Both markets with an index and a share each, and a second Shanghai share for changes of code
    // within one market.
    QMap<int, int> types{{1, 19}, {1399001, 9}, {600000, 10}, {600036, 10}, {1000001, 0}};
    QString current;
    int last = 0;
    bool level2 = false;
};

// Shows a lent panel in a host widget of its own.
class FakeSystem : public servicefakes::NullPlugSystemInfo {
public:
    // Setting the parent takes the panel away from the window's form; the tests read parentWidget
    // to see where it is.
    void ShowPanelPage(QWidget* panel) override { panel->setParent(&host); }
    QWidget host;
};

}  // namespace chartfakes
