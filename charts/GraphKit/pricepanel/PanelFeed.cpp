/*
 * Holds the state a price panel draws from and keeps its parts in step. A new code sets the index
 * mode and class flags; the mode then decides which quote object supplies the previous close, the
 * rate and the minute or deal data. Value arrays and deal lists are held by shared pointers to
 * const, so changing one here means replacing the pointer with a new array. Layout and repainting
 * go through virtual methods that the form supplies.
 */
#include "GraphKit/pricepanel/PanelFeed.h"

#include "GraphKit/intraday/PanelMiniGraph.h"
#include "GraphKit/pricepanel/TabContent.h"

#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/panel/PanelDefaults.h"
#include "ZorControl/quote/panel/VolumeRate.h"
#include "ZorControl/quote/panel/PanCell.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>

namespace GraphKit {

namespace {

// Deal-list length below which a stock panel asks for more deals.
constexpr std::size_t FeedEnoughDeals = 13;

TCodeClass CodeClassOf(std::int32_t code)
{
    // Without a code service every flag stays false, so the code counts as neither another market
    // nor a future.
    TCodeClass flags;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return flags;
    flags.IsSHCode = codes->IsSh(code);
    flags.IsSZCode = codes->IsSz(code);
    flags.IsBStock = codes->IsBStock(code);
    flags.IsCurAH = codes->IsAHCode(code);
    flags.IsCurWH = codes->IsForiegnExchange(code);
    flags.IsCurGJIndex = codes->IsInternationalIndex(code);
    flags.IsCurHK = codes->IsHCode(code);
    flags.IsCurHkIndex = codes->IsHIndexCode(code);
    flags.IsCurWarr = codes->IsWarrant(code);
    flags.IsCurFund = codes->IsFund(code);
    flags.IsCurFutu = codes->IsFuture(code);
    return flags;
}

bool IsOtherMarketClass(const TCodeClass& f)
{
    return f.IsCurAH || f.IsCurWH || f.IsCurGJIndex || f.IsCurHK || f.IsCurHkIndex;
}

// The short tab set: the other markets and futures.
bool IsAbbrTabCapClass(const TCodeClass& f) { return IsOtherMarketClass(f) || f.IsCurFutu; }

bool IsIndexCode(std::int32_t code)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes && codes->IsIndex(code);
}

}  // namespace

// The form is kept by reference and must outlive this object.
TPanelFeed::TPanelFeed(const TPanelForm& form) : form_(form), infoArea_(ZorControl::DefaultNoticeText()) {}

// Defined here because destroying miniGraph_ needs the complete graph type, which the header only
// declares.
TPanelFeed::~TPanelFeed() = default;

// --- The security ----------------------------------------------------------------------------

void TPanelFeed::SetCodeNum(std::int32_t value)
{
    codeNum_ = value;
    // Virtual: an override runs while the class flags still describe the previous security.
    SetIsIndex(IsIndexCode(value));
    codeClass_ = CodeClassOf(value);
    isOtherMarket_ = IsOtherMarketClass(codeClass_);
    isAbbrTabCap_ = IsAbbrTabCapClass(codeClass_);
}

void TPanelFeed::SetStockInfo(std::int32_t codeNum, const QString& name, bool isIndex)
{
    SetCodeNum(codeNum);
    codeName_ = name;
    // Second mode change of this call, replacing the code service's answer; by now the name and
    // class flags are the new ones.
    SetIsIndex(isIndex);
}

// --- Quote objects ---------------------------------------------------------------------------

void TPanelFeed::UpdateData(std::shared_ptr<QuoteStore::TIndexData> index,
                            std::shared_ptr<QuoteStore::TStockData> stock)
{
    // A refused call changes nothing. Index mode accepts a null stock, which then replaces the one
    // held.
    if (isIndex_ ? !index : !index || !stock)
        return;
    stockData_ = std::move(stock);
    if (stockData_) {
        const auto deals = stockData_->GetDealData();
        if (!deals || deals->empty())
            dealRowMemo_ = {};
    }
    // In index mode this also takes the previous close; in stock mode that comes from the stock
    // below.
    UpdateIndex(std::move(index));
    if (!stockData_)
        return;
    if (!isIndex_)
        preClose_ = stockData_->GetNowData().PrevClose;
    InvalidatePanel();
}

void TPanelFeed::UpdateIndex(std::shared_ptr<QuoteStore::TIndexData> index)
{
    indexData_ = std::move(index);
    if (isIndex_ && indexData_)
        preClose_ = indexData_->GetNowData().PrevClose;
}

bool TPanelFeed::HasModeQuote() const { return isIndex_ ? indexData_ != nullptr : stockData_ != nullptr; }

TIndexMinuteItems TPanelFeed::IndexMinuteItems() const
{
    // One shared empty list stands in for a missing one, so callers can walk the result without a
    // null check.
    static const TIndexMinuteItems none = std::make_shared<const std::vector<TIndexMinuteDataItem>>();
    TIndexMinuteItems items = indexData_ ? indexData_->GetMinuteDataItems() : nullptr;
    return items ? items : none;
}

int TPanelFeed::GetRate() const
{
    const QuoteStore::TBaseData* quote = stockData_.get();
    if (isIndex_)
        quote = indexData_.get();
    return quote ? ZorControl::VolumeRateOfMarketType(quote->MarketType) : 1;
}

int TPanelFeed::GetDealRowCount() const { return ZorControl::DealRowCountOfWidth(PanelWidth()); }

bool TPanelFeed::GetNeedDealData() const
{
    if (isIndex_ || !stockData_)
        return false;
    const auto deals = stockData_->GetDealData();
    // A missing list counts as too short; 12 deals still ask for more, 13 do not.
    return !deals || deals->size() < FeedEnoughDeals;
}

// --- Values ----------------------------------------------------------------------------------

float TPanelFeed::ValueAt(const TPanelValues& values, std::size_t i)
{
    return values && i < values->size() ? (*values)[i] : 0.0F;
}

const TUIDealL2ListDynArray& TPanelFeed::DealsOf(const TPanelDeals& deals)
{
    // Static, because the caller gets a reference; a reference to a real list lasts only as long
    // as something still holds that list.
    static const TUIDealL2ListDynArray none;
    return deals ? *deals : none;
}

void TPanelFeed::SetDealL2Lists(TPanelDeals deals)
{
    dealL2Lists_ = std::move(deals);
    InvalidatePanel();
}

void TPanelFeed::SetDealL2LargeLists(TPanelDeals deals)
{
    dealL2LargeLists_ = std::move(deals);
    InvalidatePanel();
}

void TPanelFeed::SetDealL2LargeListsLength(int length)
{
    if (length < 0)
        return;
    // Works on a copy, as the current list may be shared with the owner and is const. Length 3 on
    // a list of 5 keeps the first three.
    auto resized = std::make_shared<TUIDealL2ListDynArray>(DealL2LargeLists());
    resized->resize(static_cast<std::size_t>(length));
    dealL2LargeLists_ = std::move(resized);
}

TPanelValues TPanelFeed::ZeroedLike(const TPanelValues& values)
{
    // A new array of the same length, so the owner's stays untouched; a null array stays null.
    return values ? std::make_shared<const std::vector<float>>(values->size(), 0.0F) : nullptr;
}

void TPanelFeed::ClearData()
{
    // Quote objects, deal lists and the repeat memo are not cleared here.
    for (TPanelValues* values : {&saleTop10Price_, &saleTop10Volum_, &buyTop10Price_, &buyTop10Volum_,
                                 &nowPriceAreaLeft_, &nowPriceAreaRight_})
        *values = ZeroedLike(*values);
    nowPriceAreaLeftEx_ = {};
    preClose_ = 0;
    deltaVol_ = 0;
}

// --- Appearance ------------------------------------------------------------------------------

void TPanelFeed::DrawTabContent(QPainter& canvas, TTabView view, const QRect& rect)
{
    TTabContent::Paint(canvas, *this, view, {.rect = rect, .panelColor = PanelColor(), .panelWidth = PanelWidth()});
}

QPoint TPanelFeed::RelaPointFrom(const QPoint& panelPos) const
{
    // A panel at (100, 200) with the icon's top left at (10, 5) gives (110, 221).
    return {ZorControl::ClampToInt(std::int64_t(panelPos.x()) + relaRect_.left()),
            ZorControl::ClampToInt(std::int64_t(panelPos.y()) + relaRect_.top() + 16)};
}

int TPanelFeed::PriceDecimals() const
{
    return miniGraph_ ? miniGraph_->PriceDigits : TGraphMinuteBase::DefaultPriceDigits;
}

void TPanelFeed::SetInfoArea(const QString& text)
{
    infoArea_ = text.isEmpty() ? ZorControl::DefaultNoticeText() : text;
}

void TPanelFeed::SetIsL2(bool value)
{
    // The mode starts as false, so setting false first leaves hideRect_ as the form set it; only a
    // real change overwrites it, moving the icon by 12 pixels.
    if (value == isL2_)
        return;
    isL2_ = value;
    hideRect_ = value ? ZorControl::rectLTRB(4, 2, 19, 17) : ZorControl::rectLTRB(4, 14, 19, 29);
}

void TPanelFeed::KeyPress(int key)
{
    if (key == Qt::Key_Escape)
        SetRelaVisible(false);
}

void TPanelFeed::InitMiniGraph()
{
    // Set up fully before it replaces miniGraph_. A second call destroys the earlier graph, and
    // pointers got from MiniGraph() with it.
    auto graph = std::make_unique<TPanelMiniGraph>();
    graph->SetMargin(0, 48);
    graph->SetMargin(2, -1);
    graph->SetMargin(1, -2);
    graph->SetMargin(3, -2);
    graph->SetOutlineOptions({ZorControl::oloShortVolTitle});
    miniGraph_ = std::move(graph);
}

void TPanelFeed::UpdateMinuteColor()
{
    // Does nothing before InitMiniGraph has made the graph.
    if (miniGraph_)
        miniGraph_->ReadMinuteColor();
}

}  // namespace GraphKit
