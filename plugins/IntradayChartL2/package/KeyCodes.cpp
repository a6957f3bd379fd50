/*
 * Registers the typed codes and hot keys that start chart commands. Each entry joins a key, a
 * display name, the number of the address item that carries out the command and the parameter it
 * receives. RegisterKeyCodes gets one registering function from KeyCommandRegistrar and passes it
 * to the groups in turn; some codes depend on addresses the host knows. The address items must
 * exist by then, because a missing one is registered under number 0; the package's entry therefore
 * installs addresses and commands first.
 */
#include "IntradayChartL2/package/KeyCodes.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "GraphKit/klinegraph/KLineNames.h"
#include "GraphKit/techparam/TechParam.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorShare100/PinYin.h"
#include "sharedtypes/Structure.h"

namespace IntradayChartL2 {
namespace {

// Holds plain pointers to string literals, which last for the whole run, so the tables can be
// constexpr; Text makes the QString when a code is registered.
struct TKeyCode {
    const char16_t* Key;
    const char16_t* Name;
    const char16_t* Param;
};

// The parameter is the display mode of the K-line chart.
constexpr TKeyCode DisplayModeCodes[] = {
    {u"(K0)", u"Ｋ＋Ｖ", u"1"}, {u"(K1)", u"Ｋ＋Ｖ＋Ｔ", u"0"}, {u"(K2)", u"Ｋ", u"2"},
    {u"(K3)", u"Ｋ＋Ｔ", u"3"}, {u"(K4)", u"Ｔ", u"4"},
};

struct TMAGroup {
    TKeyCode Code;
    const char* HotKey;
};

// The typed code and the hot key share one parameter: "(MA2)" and Ctrl+2 both deliver "2".
constexpr TMAGroup MAGroups[] = {
    {{u"(MA1)", u"第一组均线", u"1"}, "Ctrl+1"}, {{u"(MA2)", u"第二组均线", u"2"}, "Ctrl+2"},
    {{u"(MA3)", u"第三组均线", u"3"}, "Ctrl+3"}, {{u"(MA4)", u"第四组均线", u"4"}, "Ctrl+4"},
    {{u"(MA5)", u"第五组均线", u"5"}, "Ctrl+5"},
};

// All four codes pass the same parameter, so they differ only in key and name.
constexpr TKeyCode DDECodes[] = {
    {u"(DDE)", u"DDE+决策", u"DDE+"}, {u"(DDX)", u"DDX", u"DDE+"}, {u"(DDY)", u"DDY", u"DDE+"},
    {u"(DDZ)", u"DDZ", u"DDE+"},
};

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

void RegisterCode(const TRegisterKeyCommand& registerKey, const TKeyCode& code,
                  const ZorPlugInterface::IAddressItemPtr& item)
{
    registerKey(Text(code.Key), Text(code.Name), AddressNoOf(item), Text(code.Param));
}

TRegisterKeyCommand KeyCommandRegistrar()
{
    const auto keys = ZorPlugInterface::KeyCodeServices.get();
    if (!keys)
        return [](const QString&, const QString&, int, const QString&) {};
    return [keys](const QString& key, const QString& name, int addressNo, const QString& param) {
        keys->RegisterKeyCommand(key, name, addressNo, param);
    };
}

void RegisterPeriodCodes(const TRegisterKeyCommand& registerKey)
{
    // The period number is both table index and parameter, so both tables need valid entries at 1
    // to 7; index 0 is not used.
    for (int period = 1; period <= 7; ++period)
        registerKey(u'(' + Text(HistoryPeriodCodes[period]) + u')', Text(HistoryPeriodNames[period]),
                    AddressNoOf(HistoryPrioidAddressItem), QString::number(period));
}

void RegisterMAGroups(const TRegisterKeyCommand& registerKey)
{
    for (const TMAGroup& group : MAGroups)
        RegisterCode(registerKey, group.Code, MAAddressItem);
    ZorPlugInterface::THotKeyItems* hotKeys = ZorPlugInterface::GetHotKeyManage();
    if (!hotKeys)
        return;
    // A second loop, so that a missing hot-key manager costs only the hot keys and not the typed
    // codes above.
    for (const TMAGroup& group : MAGroups)
        hotKeys->RegisterHotKey(QString::fromLatin1(group.HotKey), AddressNoOf(MAAddressItem), Text(group.Code.Param));
}

void RegisterTemplateCodes(const TRegisterKeyCommand& registerKey)
{
    // These codes are offered only when the host has the matching address; those from "(935)" on
    // are registered regardless.
    if (detail::AddressExists(QStringLiteral("DDE技术指标"))) {
        for (const TKeyCode& code : DDECodes)
            RegisterCode(registerKey, code, GraphsAddress);
        RegisterCode(registerKey, {u"(934)", u"DDE+决策", u"DDE+"}, DDEAddress);
    }
    if (detail::AddressExists(QStringLiteral("主力持仓技术指标")))
        RegisterCode(registerKey, {u"(ZLCC)", u"主力持仓", u"主力持仓"}, GraphsAddress);
    RegisterCode(registerKey, {u"(935)", u"主力持仓", u"主力持仓"}, ZLCCAddress);
    RegisterCode(registerKey, {u"(MMJJ)", u"买卖均价", u""}, MMJJAddress);
    RegisterCode(registerKey, {u"(MMZL)", u"买卖总量", u""}, MMZLAddress);
    RegisterCode(registerKey, {u"(911)", u"红绿三角", u"选中红绿三角Key"}, RedGreenAddress);
}

}  // namespace

void RegisterTechCodes(const QStringList& names, const QStringList& fullNames, int addressNo,
                       const TRegisterKeyCommand& registerKey)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        // Level-2 indicators are entered through their own addresses.
        if (name.isEmpty() || name == u"VOLMA" || GraphKit::IsL2TechName(name))
            continue;
        // The loop index stays that of names even after skipped entries: with a skipped second
        // name, the third still takes the third full name. If fullNames is shorter, value(i)
        // yields an empty display name instead of reading past the end.
        registerKey(u'(' + ZorShare100::GetPinyin(name) + u')', fullNames.value(i).trimmed(), addressNo, name);
    }
}

void RegisterKeyCodes()
{
    const TRegisterKeyCommand registerKey = KeyCommandRegistrar();
    for (const TKeyCode& code : DisplayModeCodes)
        RegisterCode(registerKey, code, DisplayModeAddressItem);
    RegisterPeriodCodes(registerKey);
    RegisterMAGroups(registerKey);
    const GraphKit::TTechParam& techParam = GraphKit::CreateTechParam();
    RegisterTechCodes(techParam.GetTechList(), techParam.GetTechFullNameList(), AddressNoOf(GraphsAddress),
                      registerKey);
    RegisterTemplateCodes(registerKey);
}

}  // namespace IntradayChartL2
