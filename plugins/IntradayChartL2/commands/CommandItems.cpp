#include "IntradayChartL2/commands/CommandItems.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/commands/detail/CommandSteps.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

namespace IntradayChartL2 {
namespace {

using namespace detail;

constexpr int LastPeriod = 7;
const QString MajorHold = QStringLiteral("主力持仓");
const QString DDETemplate = QStringLiteral("DDE+");

void LeaveCombination(ICommandWindow& window)
{
    if (window.IsMultKLine())
        window.miMultKLineClick();
}

// The moving-average groups "MA1" to "MA5" are set in their own dialog.
bool IsMAGroupName(const QString& name)
{
    const QStringView prefix = QStringView(name).left(3);
    return prefix.size() == 3 && prefix.startsWith(u"MA") && prefix[2] >= u'1' && prefix[2] <= u'5';
}

}  // namespace

TCommandAddressItem::TCommandAddressItem(const QString& name, std::uint16_t hotKey, const QString& keyCommand)
    : TAddressItem(name, hotKey, keyCommand, false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TBaseCommandAddressItem::EnterAddress(const QString& param)
{
    if (ICommandWindow* window = CommandWindow())
        LeaveCombination(*window);
    if (CurAddressName() != KLinePageName)
        EnterAddressByNo(AddressNoOf(HistoryGraphL2AddressItem), QString());
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    LeaveCombination(*window);
    Command(*window, param);
}

TGraphsAddress::TGraphsAddress() : TBaseCommandAddressItem(QStringLiteral("技术指标")) {}

bool TGraphsAddress::GetIsEnabled(const QString& param)
{
    static const std::array<QString, 7> bigOrderNames{
        QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"), QStringLiteral("大单占比"),
        QStringLiteral("累计大单"), QStringLiteral("当日增量"), QStringLiteral("大单量差")};
    return CurCodeIsLevel2() || std::ranges::find(bigOrderNames, param) == bigOrderNames.end();
}

QString TGraphsAddress::GetIsWorkAddressPos()
{
    const QString position = TAddressItem::GetIsWorkAddressPos();
    return position == MajorHold || position == DDETemplate ? QString() : position;
}

void TGraphsAddress::Command(ICommandWindow& window, const QString& param)
{
    QString name = param;
    if (param == MajorHold || param == DDETemplate) {
        EnterAddressByNo(AddressNoOf(HistoryPrioidAddressItem), QStringLiteral("1"));
        window.SetTechModuleType(param == MajorHold ? 1 : 2);
        window.SetTechPanleSize(true);
    } else {
        if (name.isEmpty())
            name = QStringLiteral("BIAS");
        window.ActivateFirstTechGroup();
    }
    SetIsWorkAddressPos(name);
    CommandStr = name.toUpper();
    window.SetTechName(CommandStr);
    window.FOnTechChange();
    window.TechStateInitData();
    window.DrawKLineOne();
}

TParamSetAddressItem::TParamSetAddressItem() : TBaseCommandAddressItem(QStringLiteral("技术指标参数设置")) {}

void TParamSetAddressItem::Command(ICommandWindow& window, const QString& /*param*/)
{
    const QString name = CommandStr.isEmpty() ? QStringLiteral("MACD") : CommandStr;
    if (name.startsWith(u"MA0"))
        return;
    if (IsMAGroupName(name))
        window.ShowMACfg(name);
    else
        window.ShowTechParam(name);
}

TVParamSetAddressItem::TVParamSetAddressItem() : TBaseCommandAddressItem(QStringLiteral("成交量均线参数设置")) {}

void TVParamSetAddressItem::Command(ICommandWindow& window, const QString& /*param*/)
{
    window.ShowTechParam(QStringLiteral("VOLMA"));
}

TDrawLinesAddressItem::TDrawLinesAddressItem() : TBaseCommandAddressItem(QStringLiteral("画线分析")) {}

void TDrawLinesAddressItem::Command(ICommandWindow& window, const QString& param)
{
    if (param == u"DrawLineTool") {
        window.ShowDrawLineTool();
        return;
    }
    SetIsWorkAddressPos(param);
    window.SetDrawingMode(IntegerOf(param, 0));
}

TKLineTypeAddressItem::TKLineTypeAddressItem() : TBaseCommandAddressItem(QStringLiteral("主图类型")) {}

void TKLineTypeAddressItem::Command(ICommandWindow& window, const QString& param)
{
    SetIsWorkAddressPos(param);
    window.SetKLineType(IntegerOf(param, 0));
}

TDisplayModeAddressItem::TDisplayModeAddressItem() : TBaseCommandAddressItem(QStringLiteral("K线显示模式")) {}

void TDisplayModeAddressItem::Command(ICommandWindow& window, const QString& param)
{
    SetIsWorkAddressPos(param);
    window.SetKLineDisplayMode(IntegerOf(param, 0));
    window.ChangKLineType();
}

TMAAddressItem::TMAAddressItem() : TBaseCommandAddressItem(QStringLiteral("均线分组设置")) {}

void TMAAddressItem::Command(ICommandWindow& window, const QString& param)
{
    SetIsWorkAddressPos(param);
    window.ChangePMAGroup(IntegerOf(param, 0));
}

TMASetAddressItem::TMASetAddressItem() : TBaseCommandAddressItem(QStringLiteral("设置均线")) {}

void TMASetAddressItem::Command(ICommandWindow& window, const QString& /*param*/)
{
    window.ShowMACfg(QString());
}

TCMFBAddressItem::TCMFBAddressItem() : TBaseCommandAddressItem(QStringLiteral("筹码分布")) {}

void TCMFBAddressItem::Command(ICommandWindow& window, const QString& /*param*/)
{
    window.SetShowChip(!window.GetShowChip());
}

THistoryPrioidAddressItem::THistoryPrioidAddressItem()
    : TBaseCommandAddressItem(QStringLiteral("变更K线周期"), 119, QStringLiteral("(08)"))
{
}

void THistoryPrioidAddressItem::Command(ICommandWindow& window, const QString& param)
{
    EnterAddressByName(QStringLiteral("区域资金统计清除AreaStat"), QString());
    int period = 0;
    if (param.isEmpty() || param.size() > 5) {
        const int current = window.KLinePeriod();
        period = current < LastPeriod ? current + 1 : 1;
        SetIsWorkAddressPos(QString::number(period));
    } else {
        period = IntegerOf(param, 1);
        SetIsWorkAddressPos(param);
    }
    window.SetChartPeriod(period);
    if (GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM())
        module->SetPeriod(0, THistoryPeriod(period));
    window.CheckWWLD();
    window.KLineStateRequest();
    window.CheckPeriodItem(period);
}

TOuterPanelAddressItem::TOuterPanelAddressItem(const QString& name, const QString& tab, int period)
    : TBaseCommandAddressItem(name), tab_(tab), period_(period)
{
}

void TOuterPanelAddressItem::Command(ICommandWindow& window, const QString& /*param*/)
{
    GOutEnter = true;
    const auto outerEntryDone = qScopeGuard([] { GOutEnter = false; });
    window.ShowOuterPanelTab(tab_);
    window.ClickPeriodItem(period_);
    window.SetTechName(tab_);
}

TICIEnterAddressItem::TICIEnterAddressItem() : TOuterPanelAddressItem(QStringLiteral("OuterPanICI"), QStringLiteral("ICI"), 3)
{
}

TRelaAcitveEnterAddressItem::TRelaAcitveEnterAddressItem()
    : TOuterPanelAddressItem(QStringLiteral("OuterRelaActive"), QStringLiteral("联动系数"), 1)
{
}

}  // namespace IntradayChartL2
