/*
 * Carries out shortcut commands by entering other addresses: the templates and big-order
 * indicators go through the indicator command, the red-green switch and the index keys through the
 * chart pages. A command that changes the code does so before it enters the page. The red-green
 * item keeps its own flag, read from the user setting when it is made; SetRedGreenState passes the
 * state to the window and brings flag and stored setting into line.
 */
#include "IntradayChartL2/commands/ShortcutCommands.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/detail/CommandSteps.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>

namespace IntradayChartL2 {

using namespace detail;

namespace {

const QString TechCommandName = QStringLiteral("技术指标");
const QString RedGreenParam = QStringLiteral("显示红绿三角");
const QString RedGreenToggle = QStringLiteral("选中红绿三角");
const QString RedGreenKey = QStringLiteral("选中红绿三角Key");

// Accepts ASCII digits alone, so signs, spaces and full-width digits fail. The empty test is
// needed because all_of is true for an empty range.
bool IsCodeNumText(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Enters the page (again, when it is in front) with the current code.
void EnterWithCurrentCode(const QString& page)
{
    EnterAddressByName(page, CurCodeNum());
}

}  // namespace

TTemplateAddress::TTemplateAddress(const QString& name, const QString& template_)
    : TCommandAddressItem(name), template_(template_)
{
}

void TTemplateAddress::EnterAddress(const QString& /*param*/)
{
    // Tested before the switch to an A share, so a missing address leaves the current code as it
    // was.
    if (!AddressExists(GetAddressName()))
        return;
    SwitchToAStock();
    EnterAddressByName(TechCommandName, template_);
}

TDDEAddress::TDDEAddress() : TTemplateAddress(QStringLiteral("DDE技术指标"), QStringLiteral("DDE+")) {}

TZLCCAddress::TZLCCAddress() : TTemplateAddress(QStringLiteral("主力持仓技术指标"), QStringLiteral("主力持仓")) {}

void TBigOrderTechAddress::EnterAddress(const QString& /*param*/)
{
    // The item's own address name is the indicator asked for, so renaming an item also changes
    // what it opens.
    EnterAddressByName(TechCommandName, GetAddressName());
}

TBigOrderInAddress::TBigOrderInAddress() : TBigOrderTechAddress(QStringLiteral("大单买入")) {}
TBigOrderOutAddress::TBigOrderOutAddress() : TBigOrderTechAddress(QStringLiteral("大单卖出")) {}
TBigOrderDiffAddress::TBigOrderDiffAddress() : TBigOrderTechAddress(QStringLiteral("大单量差")) {}
TBigOrderEnergyAddress::TBigOrderEnergyAddress() : TBigOrderTechAddress(QStringLiteral("大单动能")) {}
TAccumBigOrderAddress::TAccumBigOrderAddress() : TBigOrderTechAddress(QStringLiteral("累计大单")) {}

// Just the exact text "-1" means on; "1", "0" and an empty text read as off.
bool ReadRedGreenParam()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return params && params->GetParamValue(FunctionSection, RedGreenParam) == u"-1";
}

// The setting is read once here. Afterwards the item trusts its flag and does not notice a change
// made to the stored parameter by other means.
TRedGreenAddress::TRedGreenAddress() : TCommandAddressItem(QStringLiteral("红绿三角")), FRedGreenState(ReadRedGreenParam())
{
}

QString TRedGreenAddress::GetIsWorkAddressPos()
{
    return FRedGreenState ? RedGreenToggle : QString();
}

void TRedGreenAddress::SetRedGreenState(bool state)
{
    // The window is told even when the state equals the flag, so it can be brought into line with
    // the item; an unchanged state merely spares the write to the user parameters.
    if (ICommandWindow* window = CommandWindow())
        window->SetRedGreenState(state);
    if (state == FRedGreenState)
        return;
    FRedGreenState = state;
    if (const auto params = ZorPlugInterface::UserParamServices.get())
        params->SetParamValue(FunctionSection, RedGreenParam, state ? QStringLiteral("-1") : QStringLiteral("0"), true);
}

void TRedGreenAddress::EnterAddress(const QString& param)
{
    if (!CommandWindow() || param.isEmpty())
        return;
    // Noted before the steps below change anything, so the toggle returns to the page the command
    // was given on.
    const QString page = CurAddressName();
    if (param == RedGreenKey) {
        SwitchToAStock();
        // On the K-line page this enters it again.
        EnterWithCurrentCode(KLinePageName);
        // Off and then on gives the window both calls even when the triangles were already
        // showing. Starting from on, the setting is written as "0" and then "-1"; starting from
        // off, the first call reaches the window alone and the second writes "-1".
        SetRedGreenState(false);
        SetRedGreenState(true);
    } else if (param == RedGreenToggle) {
        SetRedGreenState(!FRedGreenState);
        SwitchToAStock();
        const bool chartPage = page == KLinePageName || page == IntradayPageName;
        // With neither chart page in front, the toggle ends on the K-line page.
        EnterWithCurrentCode(chartPage ? page : KLinePageName);
    } else {
        EnterCodePage(param);
    }
}

// "code|page": a numeric code and one of the two chart pages ("K线走势" when
// none is given); further fields are ignored, anything else does nothing.
void TRedGreenAddress::EnterCodePage(const QString& param)
{
    // value() gives an empty string past the end of the list, so "600000" needs no length check:
    // its second field is empty and the target becomes the K-line page. "600000|" gives the same
    // result.
    const QStringList fields = param.split(u'|');
    const QString code = fields.value(0);
    const QString target = fields.value(1).isEmpty() ? KLinePageName : fields.value(1);
    if (!IsCodeNumText(code) || (target != KLinePageName && target != IntradayPageName))
        return;
    // Comes after the checks, so refused input leaves the triangles alone, and before the early
    // return, so they go on even when the code and page are already the wanted ones.
    SetRedGreenState(true);
    if (CurCodeNum() == code && CurAddressName() == target)
        return;
    SetCurCodeNum(code);
    EnterWithCurrentCode(target);
}

TIndexCommandAddressItem::TIndexCommandAddressItem(const QString& name, std::uint16_t hotKey,
                                                   const QString& keyCommand, const QString& codeNum)
    : TCommandAddressItem(name, hotKey, keyCommand), codeNum_(codeNum)
{
}

void TIndexCommandAddressItem::EnterAddress(const QString& /*param*/)
{
    // The page is entered with an empty parameter, which does not carry the index code, so the
    // code is made current first. The address service gets it after the page has been entered.
    SetCurCodeNum(codeNum_);
    EnterAddressByNo(AddressNoOf(IntradayChartL2AddressItem), QString());
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->ChangeCurCode(codeNum_, 1, 0);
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
