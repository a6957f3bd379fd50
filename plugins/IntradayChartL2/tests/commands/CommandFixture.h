/*
 * Lets command tests run without a real chart window. CommandFixture installs a factory that
 * builds a FakeCommandWindow, then creates the window and publishes two fake pages, so a command
 * under test meets the fakes through the usual globals. The window answers queries from plain
 * fields that a test sets beforehand, and writes most actions as text into the inherited calls
 * list, which the test reads afterwards. User parameters go to a map in memory.
 */
#pragma once

// The command items over a fake chart window that records what the commands
// ask of it, with the host's address, code and user-parameter services faked.
#include "../package/PageFixture.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/PageItems.h"

#include "palettehub/ParamServices.h"

#include <QMap>

namespace commandfakes {

using namespace chartfakes;

// Defines an override that only appends its own name to calls, so COMMAND_CALL(AltL1L2) leaves the
// text "AltL1L2". The names in test expectations therefore have to follow any renaming of the
// interface.
#define COMMAND_CALL(routine) \
    void routine() override { calls << QStringLiteral(#routine); }
// The one-argument form adds the value in brackets: SelectMinuteTab called with 2 leaves
// "SelectMinuteTab(2)". Each argument type used here needs a matching Text overload or conversion.
#define COMMAND_CALL_ARG(routine, Type) \
    void routine(Type value) override { calls << QStringLiteral(#routine "(%1)").arg(Text(value)); }

// The chart window of the pages, and what the commands ask of it.
class FakeCommandWindow : public FakeChartWindow, public IntradayChartL2::ICommandWindow {
public:
    // Asked by the pages as well.
    int GetDisplayType() override { return FakeChartWindow::GetDisplayType(); }
    // The forwarders name FakeChartWindow explicitly; an unqualified call would call the forwarder
    // itself without end. They give commands and pages the same answers.
    bool IsMultKLine() override { return FakeChartWindow::IsMultKLine(); }
    void miMultKLineClick() override { FakeChartWindow::miMultKLineClick(); }
    int KLinePeriod() override { return FakeChartWindow::KLinePeriod(); }
    void SetUseQuanDate(int date) override
    {
        // The date goes to the page fake and to quanDate as well, because GetUseQuanDate answers
        // from the latter.
        FakeChartWindow::SetUseQuanDate(date);
        quanDate = date;
    }
    void ChangeToMinuteDisplay(int codeNum) override { FakeChartWindow::ChangeToMinuteDisplay(codeNum); }
    bool CheckIsMultStockMultDays() override { return overlaysShown; }
    void SetKeyPressActive(bool active) override { FakeChartWindow::SetKeyPressActive(active); }
    void SetMenuEnabled(TChartMenuItem item, bool value) override { FakeChartWindow::SetMenuEnabled(item, value); }
    void SetMenuChecked(TChartMenuItem item, bool value) override { FakeChartWindow::SetMenuChecked(item, value); }

    COMMAND_CALL(KLineStateRequest)
    COMMAND_CALL(TechStateInitData)
    void SetChartPeriod(int value) override
    {
        // Besides the record, the inherited period changes, so a test can check the resulting
        // period and not just the call.
        calls << QStringLiteral("SetChartPeriod(%1)").arg(value);
        period = value;
    }
    COMMAND_CALL(CheckWWLD)
    COMMAND_CALL_ARG(CheckPeriodItem, int)
    void ClickPeriodItem(int value) override
    {
        calls << QStringLiteral("ClickPeriodItem(%1)").arg(value);
        // Keeps the value GOutEnter has during the click, so a test can still check it if the
        // command changes the global again before returning.
        outerEntryWhileClicked = IntradayChartL2::GOutEnter;
    }
    COMMAND_CALL_ARG(SetKLineType, int)
    COMMAND_CALL_ARG(SetKLineDisplayMode, int)
    COMMAND_CALL(ChangKLineType)
    COMMAND_CALL_ARG(ChangePMAGroup, int)
    COMMAND_CALL_ARG(SetDrawingMode, int)
    COMMAND_CALL(ShowDrawLineTool)
    bool GetShowChip() override { return showChip; }
    // Setters like this one store the value without an entry in calls; tests check the field
    // instead.
    void SetShowChip(bool show) override { showChip = show; }
    COMMAND_CALL_ARG(SetScopeStatType, int)
    bool KLineOneVisible() override { return kLineOneVisible; }
    COMMAND_CALL(DrawKLineOne)
    COMMAND_CALL(ResetIndiFirstDate)

    int GetUseQuanMethod() override { return quanMethod; }
    void SetUseQuanMethod(int method) override { quanMethod = method; }
    int GetUseQuanDate() override { return quanDate; }
    bool GetAutoQuan() override { return autoQuan; }
    void SetAutoQuan(bool value) override { autoQuan = value; }
    COMMAND_CALL_ARG(SetFQCheck, const QString&)

    COMMAND_CALL_ARG(ShowMACfg, const QString&)
    COMMAND_CALL_ARG(ShowTechParam, const QString&)
    COMMAND_CALL_ARG(ShowMultStockChooser, const QString&)

    COMMAND_CALL_ARG(SetTechModuleType, int)
    COMMAND_CALL_ARG(SetTechPanleSize, bool)
    COMMAND_CALL(ActivateFirstTechGroup)
    COMMAND_CALL_ARG(SetTechName, const QString&)
    COMMAND_CALL(FOnTechChange)
    COMMAND_CALL_ARG(ShowOuterPanelTab, const QString&)

    bool MinuteIsSHCode() override { return shanghaiCode; }
    bool MinuteIsIndex() override { return indexCode; }
    COMMAND_CALL_ARG(SelectMinuteTab, int)
    COMMAND_CALL_ARG(SetMinuteGraphDays, int)
    COMMAND_CALL(InitMultMinuteData)
    int MaxMultStock() override { return int(overlays.size()) - 1; }
    // A slot outside the list gives an empty string and not a failed index check.
    QString GetMultStock(int slot) override { return overlays.value(slot); }
    void SetMultStockMultDays(bool on, const QString& codes) override
    {
        // Both texts go into one arg call, which replaces the markers in a single pass, so a
        // percent sign followed by a digit inside codes is not taken for a marker.
        calls << QStringLiteral("SetMultStockMultDays(%1,%2)").arg(Text(on), codes);
    }
    COMMAND_CALL(DelMultStockMultDays)
    COMMAND_CALL(AddMultIndex)
    COMMAND_CALL(AddWarrantToStockRela)
    COMMAND_CALL_ARG(SetRedGreenState, bool)

    bool GetIsL2HQ() override { return level2Quotes; }
    COMMAND_CALL(AltL1L2)
    COMMAND_CALL(ShowL2Bot)
    COMMAND_CALL(ShowHugeBill)
    COMMAND_CALL(ShowRightHugeBill)
    COMMAND_CALL(ShowDrawBillInstance)
    COMMAND_CALL(ShowEveryBill)
    COMMAND_CALL(ShowPercentBill)
    COMMAND_CALL(CheckRelationBid)
    COMMAND_CALL(ChangOrderTotal)

    bool MenuEnabled(TChartMenuItem item) override { return enabled.value(item, true); }

    // Starting values of the answers above. A fresh window is built for each fixture, so what one
    // test sets does not reach the next.
    bool outerEntryWhileClicked = false;
    bool showChip = false;
    bool kLineOneVisible = true;
    int quanMethod = 4;
    int quanDate = 0;
    bool autoQuan = false;
    bool shanghaiCode = true;
    bool indexCode = false;
    bool overlaysShown = false;
    bool level2Quotes = false;
    // Slot 0 is the code shown; 1 to MaxMultStock the overlays.
    QStringList overlays{QStringLiteral("600000"), {}, {}, {}, {}, {}};
};

#undef COMMAND_CALL
#undef COMMAND_CALL_ARG

// Keeps the user's parameters in memory.
class FakeUserParams : public palettehub::TParamServices {
public:
    // The base is given a file path, but the two overrides below read and write only the map. The
    // using line keeps the base's other SetParamValue overloads visible, which the override would
    // otherwise hide.
    FakeUserParams() : TParamServices(qEnvironmentVariable("ZOR_DATA_ROOT") + QStringLiteral("/none.suc4")) {}
    using TParamServices::SetParamValue;
    QString GetParamValue(const QString& section, const QString& name) override
    {
        // Section and name are joined with a slash, so section "A" and name "b" are found under
        // "A/b". A parameter that was not stored reads as an empty string.
        return values.value(section + u'/' + name);
    }
    void SetParamValue(const QString& section, const QString& name, const QString& value, bool) override
    {
        values.insert(section + u'/' + name, value);
    }
    QMap<QString, QString> values;
};

// A chart page whose work state the test sets.
class FakePage : public ZorPlugInterface::TAddressItem {
public:
    explicit FakePage(const QString& name) : TAddressItem(name, 0xFFFF, QString(), false, true) {}
    void EnterAddress(const QString&) override {}
    // Answers with inFront, false until a test sets it; entering the page does not change it.
    bool GetIsWorkState() override { return inFront; }
    bool inFront = false;
};

// Base for command tests that need the recording window, both pages and the user parameters. The
// constructor's order matters: the factory must be in place before the window is created.
class CommandFixture : public PageFixture {
protected:
    CommandFixture()
    {
        IntradayChartL2::SetChartWindowFactory([this] {
            // The raw pointers are taken before ownership leaves with the return value. They are
            // only for looking at the window and must not be used to delete it.
            auto made = std::make_unique<FakeCommandWindow>();
            commands = made.get();
            window = made.get();
            return made;
        });
        IntradayChartL2::CreateChartWindow();
        // The page members have default initialisers, so they already exist when the constructor
        // body publishes them.
        IntradayChartL2::IntradayChartL2AddressItem = intradayPage;
        IntradayChartL2::HistoryGraphL2AddressItem = kLinePage;
    }
    ~CommandFixture() override
    {
        // The globals share ownership of the pages and would keep them alive beyond this test if
        // they were not reset.
        IntradayChartL2::IntradayChartL2AddressItem.reset();
        IntradayChartL2::HistoryGraphL2AddressItem.reset();
    }
    // Leaves the commands without a chart window.
    void FreeWindow()
    {
        IntradayChartL2::FreeChartWindow();
        // Both pointers would dangle once the window is freed, so they are cleared together.
        commands = nullptr;
        window = nullptr;
    }

    std::shared_ptr<FakePage> intradayPage = std::make_shared<FakePage>(IntradayChartL2::IntradayPageName);
    std::shared_ptr<FakePage> kLinePage = std::make_shared<FakePage>(IntradayChartL2::KLinePageName);
    std::shared_ptr<FakeUserParams> params = std::make_shared<FakeUserParams>();
    // Must stay below params: members are initialised in declaration order, and this one takes the
    // value of params.
    servicefakes::Assigned<palettehub::IPlugInParamServices> assignedParams{UserParamServices, params};
    FakeCommandWindow* commands = nullptr;
};

}  // namespace commandfakes
