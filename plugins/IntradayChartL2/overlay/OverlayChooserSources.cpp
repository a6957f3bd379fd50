/*
 * Answers the chooser by passing each question on to a host service, the quote store or the
 * category readers. Services are fetched anew on every call and nothing is cached, so an answer
 * follows whatever is assigned at that moment. A missing service turns into an empty list, empty
 * text, 0 or false, which callers cannot tell from a real answer of that value.
 */
#include "IntradayChartL2/overlay/OverlayChooserSources.h"

#include "IntradayChartL2/parts/UserModules.h"

#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"
#include "classlib/ClientDataSet.h"

#include <algorithm>

namespace IntradayChartL2 {

namespace {

// The page is entered by this name, so the text is a lookup key and not just a label.
const QString MultStockAddress = QStringLiteral("多股多日");

}  // namespace

std::vector<int> TOverlayChooserServices::BoardCodes(const QString& mainId, const QString& subId)
{
    std::vector<int> codes;
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    // A missing service is turned into an empty packet, so the one test below covers both cases
    // before the table is loaded.
    const QByteArray packet = codeNums ? codeNums->GetBoardData(mainId, subId, QString()) : QByteArray();
    if (packet.isEmpty())
        return codes;
    classlib::ClientDataSet table;
    table.loadFromPacket(packet);
    for (table.first(); !table.eof(); table.next())
        codes.push_back(table.fieldByName(QStringLiteral("CodeNum")).asInteger());
    return codes;
}

std::vector<int> TOverlayChooserServices::ModuleCodes(const QString& module)
{
    const auto store = QuoteStore::QuoteStore5.get();
    std::vector<int> codes = store ? store->StockGroup().GetGroupCodeNumList(module) : std::vector<int>();
    // The A+H test needs the code service; without it the group is returned unfiltered.
    if (const auto codeNums = ZorPlugInterface::CodeNumServices.get())
        std::erase_if(codes, [&](int code) { return codeNums->IsAHCode(code); });
    return codes;
}

std::vector<TCategoryNode> TOverlayChooserServices::CategoryTree()
{
    return BuildCategoryTree(ReadCategoryRows, ReadUserDefineModules());
}

QString TOverlayChooserServices::CodeName(const QString& codeNum)
{
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    return codeNums ? codeNums->GetCodeName(codeNum) : QString();
}

int TOverlayChooserServices::MarketType(int codeNum)
{
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    // The fallback 0 is not among the types IsForeignMarketType accepts, so a missing service
    // marks no code as foreign.
    return codeNums ? codeNums->GetMarketType(codeNum) : 0;
}

bool TOverlayChooserServices::IsSz(int codeNum)
{
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    // False makes OverlayParameter write the code without its leading "1".
    return codeNums && codeNums->IsSz(codeNum);
}

int TOverlayChooserServices::CurrentCode()
{
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    // Text that is not a number also gives 0.
    return codeNums ? codeNums->GetCurCodeNum().toInt() : 0;
}

int TOverlayChooserServices::ListCode()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->CurrentList().codeNum : 0;
}

void TOverlayChooserServices::EnterMultStockAddress(const QString& param)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(MultStockAddress, param);
}

void TOverlayChooserServices::ShowMessage(const QString& text)
{
    ZorPlugInterface::ZorMessageBox::Zor_MessageBox(text, QStringLiteral("提示信息"), 0, 128);
}

}  // namespace IntradayChartL2
