#pragma once

#include "GraphKit/pricepanel/L2PanelViews.h"

#include <QImage>
#include <QString>

#include <utility>

// The level-2 price panel on either form's base: the entries both forms pass straight to their
// level-2 views. A form adds what repaints its own cells.
namespace GraphKit {

template <typename FormBase>
class TL2PanelOf : public FormBase {
public:
    using FormBase::FormBase;

    int GetDealTabIndex() const override { return L2DealTab; }
    int GetStockTabIndex() const override { return L2StockGraphTab; }
    int GetIndexTabIndex() const override { return L2IndexGraphTab; }

    // Select the ticks, the large deals or the distribution and repaint everything.
    void ShowEveryBill() { ShowTab(L2TicksTab); }
    void ShowHugeBill() { ShowTab(L2LargeDealsTab); }
    void ShowPercentBill() { ShowTab(L2DistributionTab); }

    const TL2PanelViews& Views() const { return views_; }
    bool IsOrderView() const { return views_.IsOrderView(); }
    bool PieVisible() const { return views_.PieVisible(); }
    // The order counts of the by-order view; 0 until the owner sets them and after ClearData.
    int BuyOrderCount() const { return views_.BuyOrderCount(); }
    void SetBuyOrderCount(int value) { views_.SetBuyOrderCount(value); }
    int SellOrderCount() const { return views_.SellOrderCount(); }
    void SetSellOrderCount(int value) { views_.SetSellOrderCount(value); }

    // Level-2 statistics the user may not see: the large deals and the distribution show the
    // pictures instead.
    bool IsNA() const { return views_.IsNA(); }
    void SetNABKBitmap(const QImage& picture) { views_.SetNABKBitmap(picture); }
    // The pie takes the panel's background theme colour.
    void SetNAInfoBitmap(const QImage& picture) { views_.SetNAInfoBitmap(picture, this->Colors().Backgd); }

    // The signals in order, each with its code number.
    const TUIBillShortLineDynArray& GetShortLineList() const { return views_.GetShortLineList(); }
    void ClearShortLine() { views_.ClearShortLine(); }
    int ShortLineTop() const { return views_.ShortLines().Top(); }
    // Values below 1 are ignored.
    void SetLineHeight(int value) { views_.SetLineHeight(value); }
    void SetTriAngleColor(ZorControl::TColor color) { views_.SetTriAngleColor(color); }
    void SetShortLineOptIcon(const QImage& icon) { views_.SetShortLineOptIcon(icon); }
    const QString& DblClickCode() const { return views_.DblClickCode(); }

    void SetOnBillReviewChanged(ZorControl::TNotifyEvent handler) { views_.SetOnBillReviewChanged(std::move(handler)); }
    void SetOnShortLineOptClick(ZorControl::TNotifyEvent handler) { views_.SetOnShortLineOptClick(std::move(handler)); }
    void SetOnDblClickShortLine(ZorControl::TGetVarStrProc handler)
    {
        views_.SetOnDblClickShortLine(std::move(handler));
    }

protected:
    void ShowTab(int tab)
    {
        this->SetTabIndex(tab);
        this->InvalidatePanel();
    }

    TL2PanelViews views_;
};

}  // namespace GraphKit
