#include "IntradayChartL2/commands/CommandItems.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>

namespace IntradayChartL2 {
namespace {

using ZorPlugInterface::CodeNumServices;
using namespace detail;

constexpr int LastPeriod = 7;
const QString FunctionSection = QStringLiteral("功能");
const QString RedGreenParam = QStringLiteral("显示红绿三角");
const QString RedGreenToggle = QStringLiteral("选中红绿三角");
const QString RedGreenKey = QStringLiteral("选中红绿三角Key");
const QString MajorHold = QStringLiteral("主力持仓");
const QString DDETemplate = QStringLiteral("DDE+");

int IntegerOf(const QString& param, int fallback)
{
    bool ok = false;
    const int value = param.toInt(&ok);
    return ok ? value : fallback;
}

// Makes an A share current when the current code is none (or an index).
void SwitchToAStock()
{
    const auto codes = CodeNumServices.get();
    if (!codes)
        return;
    const QString current = codes->GetCurCodeNum();
    if (!codes->IsAStock(current) || codes->IsIndex(current))
        codes->SetCurCodeNum(QStringLiteral("600000"));
}

void SetCodeNum(const QString& code)
{
    if (const auto codes = CodeNumServices.get())
        codes->SetCurCodeNum(code);
}

}  // namespace

TCommandAddressItem::TCommandAddressItem(const QString& name, std::uint16_t hotKey, const QString& keyCommand)
    : TAddressItem(name, hotKey, keyCommand, false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TBaseCommandAddressItem::EnterAddress(const QString& param)
{
    if (IChartWindow* window = IntradayChartL2WL())
        LeaveMultKLine(*window);
    if (CurAddressName() != KLinePageName)
        EnterAddressByNo(AddressNoOf(HistoryGraphL2AddressItem), QString());
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    LeaveMultKLine(*window);
    Command(*window, param);
}

TDisplayModeAddressItem::TDisplayModeAddressItem() : TBaseCommandAddressItem(QStringLiteral("K线显示模式")) {}

void TDisplayModeAddressItem::Command(IChartWindow& window, const QString& param)
{
    SetIsWorkAddressPos(param);
    window.SetKLineDisplayMode(IntegerOf(param, 0));
    window.ChangKLineType();
}

TMAAddressItem::TMAAddressItem() : TBaseCommandAddressItem(QStringLiteral("均线分组设置")) {}

void TMAAddressItem::Command(IChartWindow& window, const QString& param)
{
    SetIsWorkAddressPos(param);
    window.ChangePMAGroup(IntegerOf(param, 0));
}

THistoryPrioidAddressItem::THistoryPrioidAddressItem()
    : TBaseCommandAddressItem(QStringLiteral("变更K线周期"), 119, QStringLiteral("(08)"))
{
}

void THistoryPrioidAddressItem::Command(IChartWindow& window, const QString& param)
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

TGraphsAddress::TGraphsAddress() : TBaseCommandAddressItem(QStringLiteral("技术指标")) {}

bool TGraphsAddress::GetIsEnabled(const QString& param)
{
    static const std::array<QString, 7> bigOrderNames{
        QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"), QStringLiteral("大单占比"),
        QStringLiteral("累计大单"), QStringLiteral("当日增量"), QStringLiteral("大单量差")};
    const auto codes = CodeNumServices.get();
    if (codes && codes->IsLevel2(codes->GetCurCodeNum()))
        return true;
    return std::ranges::find(bigOrderNames, param) == bigOrderNames.end();
}

QString TGraphsAddress::GetIsWorkAddressPos()
{
    const QString position = TAddressItem::GetIsWorkAddressPos();
    return position == MajorHold || position == DDETemplate ? QString() : position;
}

void TGraphsAddress::Command(IChartWindow& window, const QString& param)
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
    window.ShowTech(CommandStr);
}

TTemplateAddress::TTemplateAddress(const QString& name, const QString& template_)
    : TCommandAddressItem(name), template_(template_)
{
}

void TTemplateAddress::EnterAddress(const QString& /*param*/)
{
    if (!AddressExists(GetAddressName()))
        return;
    SwitchToAStock();
    EnterAddressByName(QStringLiteral("技术指标"), template_);
}

TDDEAddress::TDDEAddress() : TTemplateAddress(QStringLiteral("DDE技术指标"), DDETemplate) {}

TZLCCAddress::TZLCCAddress() : TTemplateAddress(QStringLiteral("主力持仓技术指标"), MajorHold) {}

TMinuteTabAddress::TMinuteTabAddress(const QString& name, int tab) : TCommandAddressItem(name), tab_(tab) {}

void TMinuteTabAddress::EnterAddress(const QString& /*param*/)
{
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    if (window->MinuteIsSHCode()) {
        EnterAddressByNo(AddressNoOf(IntradayChartL2AddressItem), QString());
    } else {
        const QString code = QStringLiteral("600000");
        SetCodeNum(code);
        EnterAddressByName(IntradayPageName, code);
    }
    window->SelectMinuteTab(tab_);
}

TMMJJAddress::TMMJJAddress() : TMinuteTabAddress(QStringLiteral("买卖均价"), 1) {}

TMMZLAddress::TMMZLAddress() : TMinuteTabAddress(QStringLiteral("买卖总量"), 2) {}

bool ReadRedGreenParam()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return params && params->GetParamValue(FunctionSection, RedGreenParam) == u"-1";
}

TRedGreenAddress::TRedGreenAddress() : TCommandAddressItem(QStringLiteral("红绿三角")), FRedGreenState(ReadRedGreenParam())
{
}

QString TRedGreenAddress::GetIsWorkAddressPos()
{
    return FRedGreenState ? RedGreenToggle : QString();
}

void TRedGreenAddress::SetRedGreenState(bool state)
{
    if (IChartWindow* window = IntradayChartL2WL())
        window->SetRedGreenState(state);
    if (state == FRedGreenState)
        return;
    FRedGreenState = state;
    if (const auto params = ZorPlugInterface::UserParamServices.get())
        params->SetParamValue(FunctionSection, RedGreenParam, state ? QStringLiteral("-1") : QStringLiteral("0"), true);
}

void TRedGreenAddress::EnterAddress(const QString& param)
{
    if (!IntradayChartL2WL() || param.isEmpty())
        return;
    const QString page = CurAddressName();
    // Entering the K-line page again re-enters it with the code.
    if (param == RedGreenKey) {
        SwitchToAStock();
        EnterAddressByName(KLinePageName, CurCodeNum());
        SetRedGreenState(false);
        SetRedGreenState(true);
    } else if (param == RedGreenToggle) {
        SetRedGreenState(!FRedGreenState);
        SwitchToAStock();
        const bool chartPage = page == KLinePageName || page == IntradayPageName;
        EnterAddressByName(chartPage ? page : KLinePageName, CurCodeNum());
    } else {
        const QStringList fields = param.split(u'|');
        const QString code = fields.value(0);
        const QString target = fields.value(1).isEmpty() ? KLinePageName : fields.value(1);
        SetRedGreenState(true);
        if (CurCodeNum() == code && page == target)
            return;
        SetCodeNum(code);
        EnterAddressByName(target, CurCodeNum());
    }
}

TIndexCommandAddressItem::TIndexCommandAddressItem(const QString& name, std::uint16_t hotKey,
                                                   const QString& keyCommand, const QString& codeNum)
    : TCommandAddressItem(name, hotKey, keyCommand), codeNum_(codeNum)
{
}

void TIndexCommandAddressItem::EnterAddress(const QString& /*param*/)
{
    SetCodeNum(codeNum_);
    EnterAddressByNo(AddressNoOf(IntradayChartL2AddressItem), QString());
}

TF3CommandAddressItem::TF3CommandAddressItem()
    : TIndexCommandAddressItem(QStringLiteral("上证综指"), 114, QStringLiteral("(03)"), QStringLiteral("1"))
{
}

TF4CommandAddressItem::TF4CommandAddressItem()
    : TIndexCommandAddressItem(QStringLiteral("深证成指"), 115, QStringLiteral("(04)"), QStringLiteral("1399001"))
{
}

}  // namespace IntradayChartL2
