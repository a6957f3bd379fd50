/*
 * Sets, toggles, saves and restores the price adjustment of the K-line chart. A method number
 * indexes QuanChoices, which tells which base date to set and which menu item to tick. The
 * automatic switch is expressed as text, "Auto" or empty, and AutoQuanPosition supplies that text
 * for the reported position, the toggle test and the saved value, so the three agree. Saving and
 * restoring use the same section and parameter names, so one reads back what the other wrote.
 */
#include "IntradayChartL2/commands/QuanCommands.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/detail/CommandSteps.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <iterator>

namespace IntradayChartL2 {
namespace {

using namespace detail;

// The base date of the backward adjustment.
constexpr int QuanBackwardBaseDate = 19910101;
// Both the position reported to the host and the value stored for the user: with another text
// here, settings saved as "Auto" would restore as off.
const QString AutoQuanText = QStringLiteral("Auto");
const QString QuanDateParam = QStringLiteral("复权日期");
const QString QuanMethodParam = QStringLiteral("复权模式");
const QString AutoQuanParam = QStringLiteral("自动复权模式");

enum class TQuanDateRule { TradingDate, BackwardBase, Unchanged };

// One row per method, with the method number as index, so rows must not be reordered or inserted
// in the middle. Unchanged keeps whatever date the window already has.
struct TQuanChoice {
    TQuanDateRule Date;
    // The ex-rights menu item ticked: one item serves both fixed-date methods.
    const char16_t* Check;
};

// By method 0 to 4.
constexpr TQuanChoice QuanChoices[] = {
    {TQuanDateRule::TradingDate, u"0"}, {TQuanDateRule::BackwardBase, u"1"}, {TQuanDateRule::Unchanged, u"3"},
    {TQuanDateRule::Unchanged, u"3"},   {TQuanDateRule::Unchanged, u"4"},
};

int TradingDate()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetRecDate() : 0;
}

QString AutoQuanPosition(ICommandWindow* window)
{
    return window && window->GetAutoQuan() ? AutoQuanText : QString();
}

}  // namespace

TFQAddressItem::TFQAddressItem() : TBaseCommandAddressItem(QStringLiteral("复权"))
{
    SetIsWorkAddressPos(QStringLiteral("0"));
}

QString TFQAddressItem::GetIsWorkAddressPos()
{
    // A window answers with its live method, so the position follows changes made elsewhere; the
    // base class answers when there is no window.
    ICommandWindow* window = CommandWindow();
    return window ? QString::number(window->GetUseQuanMethod()) : TAddressItem::GetIsWorkAddressPos();
}

void TFQAddressItem::Command(ICommandWindow& window, const QString& param)
{
    // Text that is no integer reads as 0 and so selects the forward method, while a number outside
    // the table, such as -1 or 5, changes nothing.
    const int method = IntegerOf(param, 0);
    if (method < 0 || method >= int(std::size(QuanChoices)))
        return;
    const TQuanChoice& choice = QuanChoices[method];
    window.SetUseQuanMethod(method);
    if (choice.Date == TQuanDateRule::TradingDate)
        window.SetUseQuanDate(TradingDate());
    else if (choice.Date == TQuanDateRule::BackwardBase)
        window.SetUseQuanDate(QuanBackwardBaseDate);
    // Method 1, for example, sets the date 19910101 and ticks "1"; method 2 keeps the date and
    // ticks "3".
    window.SetFQCheck(QString::fromUtf16(choice.Check));
}

TAutoFQAddressItem::TAutoFQAddressItem() : TBaseCommandAddressItem(QStringLiteral("自动复权")) {}

QString TAutoFQAddressItem::GetIsWorkAddressPos()
{
    return AutoQuanPosition(CommandWindow());
}

void TAutoFQAddressItem::Command(ICommandWindow& window, const QString& param)
{
    // The parameter is compared with the present state, not taken as the wanted one. While on,
    // "auto" in any case switches off and an empty text keeps it on; while off, "Auto" switches on
    // and an empty text keeps it off.
    const bool same = param.compare(AutoQuanPosition(&window), Qt::CaseInsensitive) == 0;
    window.SetAutoQuan(!same);
    // The tick is read back from the window, so it shows the state the window holds after the
    // call.
    window.SetMenuChecked(TChartMenuItem::N10, window.GetAutoQuan());
}

TSRFQAddressItem::TSRFQAddressItem() : TCommandAddressItem(QStringLiteral("复权模式")) {}

void TSRFQAddressItem::EnterAddress(const QString& param)
{
    // Comes before the parameter is looked at, so an empty parameter still brings the K-line page
    // to the front.
    KLinePageFirst();
    const QString word = param.trimmed();
    ICommandWindow* window = CommandWindow();
    if (word.isEmpty() || !window)
        return;
    if (word.compare(u"save", Qt::CaseInsensitive) == 0)
        Save(*window);
    else if (word.compare(u"recv", Qt::CaseInsensitive) == 0)
        Restore(*window);
    window->ResetIndiFirstDate();
}

void TSRFQAddressItem::Save(ICommandWindow& window)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    params->SetParamValue(FunctionSection, QuanDateParam, QString::number(window.GetUseQuanDate()), true);
    params->SetParamValue(FunctionSection, QuanMethodParam, QString::number(window.GetUseQuanMethod()), true);
    params->SetParamValue(FunctionSection, AutoQuanParam, AutoQuanPosition(&window), true);
}

// A stored method that is no whole number ends the restore after the automatic switch.
void TSRFQAddressItem::Restore(ICommandWindow& window)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    const QString methodText = params->GetParamValue(FunctionSection, QuanMethodParam);
    // Exact match, case included: an empty text, which Save writes for off, or anything but "Auto"
    // restores as off.
    window.SetAutoQuan(params->GetParamValue(FunctionSection, AutoQuanParam) == AutoQuanText);
    bool whole = false;
    const int method = methodText.toInt(&whole);
    if (!whole)
        return;
    window.SetUseQuanMethod(method);
    // A stored date that is no integer becomes the backward base date 19910101.
    window.SetUseQuanDate(IntegerOf(params->GetParamValue(FunctionSection, QuanDateParam), QuanBackwardBaseDate));
    window.SetFQCheck(methodText);
}

}  // namespace IntradayChartL2
