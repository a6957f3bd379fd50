#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/tabs/TabStrip.h"
#include "ZorControl/quote/l1cells/DealRows.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace QuoteStore {
class TIndexData;
class TStockData;
}  // namespace QuoteStore

// What the owner feeds a price panel: the security, its class flags, its quote objects and the
// value arrays the panel draws. Both panel forms hold one; none of it depends on how a form lays
// out its cells.
namespace GraphKit {

class TGraphMinuteBase;
struct TPanelForm;

// The views of a panel's tab client area.
enum class TTabView { None, Deal, StockGraph, IndexGraph, Finance, Notice };

// The owner's value arrays are shared with the panel, never copied.
using TPanelValues = std::shared_ptr<const std::vector<float>>;
using TPanelDeals = std::shared_ptr<const TUIDealL2ListDynArray>;
using TPanelIcons = std::shared_ptr<const QList<QImage>>;
using TIndexMinuteItems = std::shared_ptr<const std::vector<TIndexMinuteDataItem>>;

// Class flags of the security's code.
struct TCodeClass {
    bool IsBStock = false;
    bool IsSHCode = false;
    bool IsSZCode = false;
    bool IsCurAH = false;         // A+H pair
    bool IsCurWH = false;         // foreign exchange
    bool IsCurGJIndex = false;    // international index
    bool IsCurHK = false;         // Hong Kong stock
    bool IsCurHkIndex = false;    // Hong Kong index
    bool IsCurWarr = false;
    bool IsCurFund = false;
    bool IsCurFutu = false;
};

// Each price-panel form derives from a widget and from this; the form answers the questions
// below about its own layout.
class GRAPHKIT_EXPORT TPanelFeed {
public:
    virtual ~TPanelFeed();

    // --- The security ---------------------------------------------------------------------
    std::int32_t CodeNum() const { return codeNum_; }
    // Stores the code, asks the code service whether it is an index (SetIsIndex) and sets the
    // class flags, the other-market flag and the short tab set from it.
    void SetCodeNum(std::int32_t value);
    // SetCodeNum, the name, then SetIsIndex with isIndex: the explicit flag wins.
    void SetStockInfo(std::int32_t codeNum, const QString& name, bool isIndex);

    const QString& CodeName() const { return codeName_; }
    void SetCodeName(const QString& name) { codeName_ = name; }

    const TCodeClass& CodeClass() const { return codeClass_; }
    void SetIsBStock(bool value) { codeClass_.IsBStock = value; }
    void SetIsSHCode(bool value) { codeClass_.IsSHCode = value; }
    void SetIsSZCode(bool value) { codeClass_.IsSZCode = value; }
    void SetIsCurAH(bool value) { codeClass_.IsCurAH = value; }
    void SetIsCurWH(bool value) { codeClass_.IsCurWH = value; }
    void SetIsCurGJIndex(bool value) { codeClass_.IsCurGJIndex = value; }
    void SetIsCurHK(bool value) { codeClass_.IsCurHK = value; }
    void SetIsCurHkIndex(bool value) { codeClass_.IsCurHkIndex = value; }
    void SetIsCurWarr(bool value) { codeClass_.IsCurWarr = value; }
    void SetIsCurFund(bool value) { codeClass_.IsCurFund = value; }
    void SetIsCurFutu(bool value) { codeClass_.IsCurFutu = value; }
    // A+H, foreign exchange, international index, Hong Kong stock or index: the header's small
    // layout. Set by SetCodeNum only; the single flag setters leave it.
    bool IsOtherMarket() const { return isOtherMarket_; }

    bool IsAbbrTabCap() const { return isAbbrTabCap_; }
    void SetIsAbbrTabCap(bool value) { isAbbrTabCap_ = value; }

    bool IsIndex() const { return isIndex_; }
    // Index or stock mode; a form lays its cells out again.
    virtual void SetIsIndex(bool value) { isIndex_ = value; }

    // --- Quote objects, belonging to the owner ---------------------------------------------
    const std::shared_ptr<QuoteStore::TIndexData>& IndexData() const { return indexData_; }
    const std::shared_ptr<QuoteStore::TStockData>& StockData() const { return stockData_; }
    // Takes the quote objects when the mode has what it needs (index mode the index object,
    // stock mode both), restarts this panel's repeat memo when the stock has no deals, takes
    // the previous close of the stock in stock mode and repaints.
    void UpdateData(std::shared_ptr<QuoteStore::TIndexData> index, std::shared_ptr<QuoteStore::TStockData> stock);
    // Takes the index object; in index mode its previous close.
    void UpdateIndex(std::shared_ptr<QuoteStore::TIndexData> index);
    // The quote object of the current mode is there: the tab views can be drawn.
    bool HasModeQuote() const;
    // The index's minute items, one a minute of the day; none without an index object.
    TIndexMinuteItems IndexMinuteItems() const;

    // Shares per hand of the current quote object's market type; 1 without one.
    int GetRate() const;
    // 11 rows on a panel narrower than 227 pixels, else 19.
    int GetDealRowCount() const;
    // A stock panel whose stock has fewer than 13 deals asks its owner for more.
    bool GetNeedDealData() const;

    // --- Values ------------------------------------------------------------------------------
    float PreClose() const { return preClose_; }
    void SetPreClose(float value) { preClose_ = value; }
    float DeltaVol() const { return deltaVol_; }
    void SetDeltaVol(float value) { deltaVol_ = value; }

    void SetSaleTop10Price(TPanelValues values) { saleTop10Price_ = std::move(values); }
    void SetSaleTop10Volum(TPanelValues values) { saleTop10Volum_ = std::move(values); }
    void SetBuyTop10Price(TPanelValues values) { buyTop10Price_ = std::move(values); }
    void SetBuyTop10Volum(TPanelValues values) { buyTop10Volum_ = std::move(values); }
    void SetNowPriceAreaLeft(TPanelValues values) { nowPriceAreaLeft_ = std::move(values); }
    void SetNowPriceAreaRight(TPanelValues values) { nowPriceAreaRight_ = std::move(values); }

    // Entry i of an array; an array shorter than the owner promised reads 0 past its end.
    float SaleTop10Price(std::size_t i) const { return ValueAt(saleTop10Price_, i); }
    float SaleTop10Volum(std::size_t i) const { return ValueAt(saleTop10Volum_, i); }
    float BuyTop10Price(std::size_t i) const { return ValueAt(buyTop10Price_, i); }
    float BuyTop10Volum(std::size_t i) const { return ValueAt(buyTop10Volum_, i); }
    float NowPriceAreaLeft(std::size_t i) const { return ValueAt(nowPriceAreaLeft_, i); }
    float NowPriceAreaRight(std::size_t i) const { return ValueAt(nowPriceAreaRight_, i); }

    const TNowPriceAreaLeftEx& NowPriceAreaLeftEx() const { return nowPriceAreaLeftEx_; }
    void SetNowPriceAreaLeftEx(const TNowPriceAreaLeftEx& marks) { nowPriceAreaLeftEx_ = marks; }

    // The level-2 ticks and large deals, shared with the owner; setting one repaints the panel.
    const TUIDealL2ListDynArray& DealL2Lists() const { return DealsOf(dealL2Lists_); }
    const TUIDealL2ListDynArray& DealL2LargeLists() const { return DealsOf(dealL2LargeLists_); }
    void SetDealL2Lists(TPanelDeals deals);
    void SetDealL2LargeLists(TPanelDeals deals);
    // A list of length entries of its own: the first ones kept, new ones empty; below 0 ignored.
    void SetDealL2LargeListsLength(int length);

    // Zeroes the six arrays (their lengths kept), the marks, the previous close and the deal
    // volume. The owner's arrays are left as they are: the panel drops its share of them.
    virtual void ClearData();

    // The last deal row this panel drew, for leaving out a repeated first row. Every panel keeps its
    // own: a memo shared between panels made one panel hide rows of another.
    ZorControl::TDealRowMemo& DealRowMemo() { return dealRowMemo_; }

    // --- Appearance ----------------------------------------------------------------------------
    const TPanelForm& Form() const { return form_; }
    const TPanelColors& Colors() const { return colors_; }
    // The current theme's colours, read once a paint while the mode's quote object is there:
    // the grid form at its cell (0, 0), which a full repaint paints first; the control form at
    // the start of each paint event, as it paints only the cells the event reaches.
    void ReadColors()
    {
        if (HasModeQuote())
            colors_ = ReadPanelColors();
    }

    int TabIndex() const { return tabIndex_; }
    // The selected tab, -1 for none; a form repaints what shows it.
    virtual void SetTabIndex(int value) { tabIndex_ = value; }
    virtual int GetDealTabIndex() const = 0;
    virtual int GetStockTabIndex() const = 0;
    virtual int GetIndexTabIndex() const = 0;
    virtual void InvalidateTabDataRect() = 0;
    // Paints the deal list (of the stock or the index), the finance figures or the notice into
    // the tab client area, cleared already; the graph views the panel paints itself.
    virtual void DrawTabContent(QPainter& canvas, TTabView view, const QRect& rect);

    const QString& InfoArea() const { return infoArea_; }
    // The notice tab's text; an empty text brings back the default notice.
    void SetInfoArea(const QString& text);

    bool IsL2Panel() const { return isL2Panel_; }
    bool IsL2() const { return isL2_; }
    // Level-2 mode of the header: the hide icon moves up beside the level switch.
    void SetIsL2(bool value);
    const QRect& HideRect() const { return hideRect_; }
    const QRect& L1L2Rect() const { return l1l2Rect_; }
    const QRect& RelaRect() const { return relaRect_; }
    // Where the related-codes popup would open for a panel at panelPos: 16 pixels below the top
    // left of its icon, held within the coordinate range.
    QPoint RelaPointFrom(const QPoint& panelPos) const;

    const TPanelIcons& IconList() const { return iconList_; }
    void SetIconList(TPanelIcons icons) { iconList_ = std::move(icons); }
    const QImage& PoleImage() const { return poleImage_; }
    void SetPoleImage(const QImage& image) { poleImage_ = image; }

    // The small intraday graph of the graph tabs, made once by InitMiniGraph; null before.
    TGraphMinuteBase* MiniGraph() const { return miniGraph_.get(); }
    // The decimal count of every price the panel draws: the mini graph's, or its default before
    // there is one.
    int PriceDecimals() const;
    void InitMiniGraph();
    // The mini graph reads its theme colours again.
    void UpdateMinuteColor();

    // No operation attaches a related-codes popup: it is never available nor visible.
    bool GetRelaAvailable() const { return false; }
    bool GetRelaVisible() const { return false; }
    void SetRelaVisible(bool) {}
    // A key pressed on the panel: Esc hides the related-codes popup.
    void KeyPress(int key);

    // --- Owner events ------------------------------------------------------------------------
    const ZorControl::TNotifyEvent& OnHideClick() const { return onHideClick_; }
    void SetOnHideClick(ZorControl::TNotifyEvent handler) { onHideClick_ = std::move(handler); }
    // Before a tab change by click; the handler may refuse it.
    const ZorControl::TTabChangeEvent& OnTabChange() const { return onTabChange_; }
    void SetOnTabChange(ZorControl::TTabChangeEvent handler) { onTabChange_ = std::move(handler); }
    const ZorControl::TNotifyEvent& OnChangeL1L2Click() const { return onChangeL1L2Click_; }
    void SetOnChangeL1L2Click(ZorControl::TNotifyEvent handler) { onChangeL1L2Click_ = std::move(handler); }
    // A double click on the small intraday graph.
    const ZorControl::TNotifyEvent& OnCheckMinuteGraph() const { return onCheckMinuteGraph_; }
    void SetOnCheckMinuteGraph(ZorControl::TNotifyEvent handler) { onCheckMinuteGraph_ = std::move(handler); }
    // Stored only: with no popup there is no related-codes icon to click.
    const ZorControl::TNotifyEvent& OnRelaClick() const { return onRelaClick_; }
    void SetOnRelaClick(ZorControl::TNotifyEvent handler) { onRelaClick_ = std::move(handler); }

protected:
    explicit TPanelFeed(const TPanelForm& form);

    // Fixed by a form's constructor: false for the level-1 panel, true for the level-2 panel.
    void SetIsL2Panel(bool value) { isL2Panel_ = value; }
    void SetL1L2Rect(const QRect& rect) { l1l2Rect_ = rect; }
    void SetRelaRect(const QRect& rect) { relaRect_ = rect; }
    void SetHideRect(const QRect& rect) { hideRect_ = rect; }

    // The panel's width in pixels, which some rules depend on.
    virtual int PanelWidth() const = 0;
    // The panel's background colour, which cleared areas show.
    virtual ZorControl::TColor PanelColor() const = 0;
    // Repaints the whole panel.
    virtual void InvalidatePanel() = 0;

private:
    static float ValueAt(const TPanelValues& values, std::size_t i);
    static const TUIDealL2ListDynArray& DealsOf(const TPanelDeals& deals);
    static TPanelValues ZeroedLike(const TPanelValues& values);

    const TPanelForm& form_;
    std::int32_t codeNum_ = 0;
    QString codeName_;
    TCodeClass codeClass_;
    bool isOtherMarket_ = false;
    bool isAbbrTabCap_ = false;
    bool isIndex_ = false;
    std::shared_ptr<QuoteStore::TIndexData> indexData_;
    std::shared_ptr<QuoteStore::TStockData> stockData_;
    float preClose_ = 0;
    float deltaVol_ = 0;
    TPanelValues saleTop10Price_;
    TPanelValues saleTop10Volum_;
    TPanelValues buyTop10Price_;
    TPanelValues buyTop10Volum_;
    TPanelValues nowPriceAreaLeft_;
    TPanelValues nowPriceAreaRight_;
    TNowPriceAreaLeftEx nowPriceAreaLeftEx_;
    TPanelDeals dealL2Lists_;
    TPanelDeals dealL2LargeLists_;
    ZorControl::TDealRowMemo dealRowMemo_;
    TPanelColors colors_;
    int tabIndex_ = 0;
    QString infoArea_;
    bool isL2Panel_ = false;
    bool isL2_ = false;
    QRect hideRect_;
    QRect l1l2Rect_;
    QRect relaRect_;
    TPanelIcons iconList_;
    QImage poleImage_;
    std::unique_ptr<TGraphMinuteBase> miniGraph_;
    ZorControl::TNotifyEvent onHideClick_;
    ZorControl::TTabChangeEvent onTabChange_;
    ZorControl::TNotifyEvent onChangeL1L2Click_;
    ZorControl::TNotifyEvent onCheckMinuteGraph_;
    ZorControl::TNotifyEvent onRelaClick_;
};

}  // namespace GraphKit
