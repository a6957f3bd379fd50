// What the K-line shape operations reach of the chart window.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/kshape/KShapeOper.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QAction>

namespace IntradayChartL2 {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

// Both chart accessors hand out a reference into parts_ without a null check, so the parts must
// exist before the shape operations ask for them.
ZorControl::TKLineVcl& TIntradayChartL2WL::KLineOne() { return *parts_.KLineOne; }
ZorControl::TTechVcl& TIntradayChartL2WL::TechVcl1() { return *parts_.TechVcl1; }
void TIntradayChartL2WL::UpdateIndicatorData() { TechUpdateData(); }
void TIntradayChartL2WL::SetNoQuanChecked(bool checked) { MenuItem(TChartMenuItem::N10).setChecked(checked); }

// Brings the MACD indicator to the front: the tab group at index 0 is made active first, then the
// tab is picked inside it by its caption. Hidden or empty tabs are left as they are, and the
// emptiness test has to come before GetTabParam(0).
void TIntradayChartL2WL::SelectMacdTab()
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    if (tabs.isHidden() || tabs.TabParams.empty())
        return;
    GraphKit::TTabParam* indicators = tabs.GetTabParam(0);
    if (tabs.GetActiveTabParam() != indicators)
        tabs.SetActiveTabParam(indicators);
    // The position is looked up by caption at each call, so the order of the indicator tabs may
    // change freely; indexOf gives -1 when no tab has this caption.
    indicators->SetTabIndex(int(indicators->Tabs().Strings().indexOf(QStringLiteral("MACD"))));
}

std::optional<TQuanData> TIntradayChartL2WL::StockQuan(int codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return std::nullopt;
    // The cast also takes a null look-up result, so an unknown code and one whose data is not
    // TNStockData both end as nullopt.
    const auto stock = std::dynamic_pointer_cast<QuoteStore::TNStockData>(store->LookUp(codeNum));
    return stock ? std::optional(stock->GetQuan()) : std::nullopt;
}

void TIntradayChartL2WL::MakeCodeCurrent(int codeNum)
{
    // The two steps do not depend on each other: with one service absent, the other still gets the
    // code.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SetCurrentListByCodeNum(codeNum);
    if (CodeNumServices)
        CodeNumServices->SetCurCodeNum(QString::number(codeNum));
}

void TIntradayChartL2WL::EnterKLinePage()
{
    // The page opens on the code service's current code, so a caller who wants another code must
    // run MakeCodeCurrent first.
    if (AddressServices && CodeNumServices)
        AddressServices->EnterAddressByName(QStringLiteral("K线走势"), CodeNumServices->GetCurCodeNum());
}

TStockShape TIntradayChartL2WL::ShapeOf(int codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return {};
    // Without the code service the code counts as a stock and its shape is read from the stock
    // data.
    const bool index = CodeNumServices && CodeNumServices->IsIndex(codeNum);
    return index ? store->GetIndexShapeData(codeNum) : store->GetStockShapeData(codeNum);
}

std::shared_ptr<iKShapeOper> MakeKShapeOper()
{
    // When there is no chart window, or it is of another type, the cast gives null and the
    // operations are made with a null face.
    auto* const window = dynamic_cast<TIntradayChartL2WL*>(IntradayChartL2WL());
    return std::make_shared<TKShapeOper>(window ? &window->KShapeFace() : nullptr);
}

}  // namespace IntradayChartL2
