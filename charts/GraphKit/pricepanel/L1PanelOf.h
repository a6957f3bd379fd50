#pragma once

#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/pricepanel/L1Panel.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/TabSlots.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/quote/panel/PanCell.h"

#include <QMouseEvent>
#include <QPoint>
#include <QResizeEvent>
#include <QWidget>

#include <optional>

// The level-1 price panel on either form's base: everything it does alike in both forms. A form
// maps the seven parts onto its rows or cells and answers its base's questions about them.
namespace GraphKit {

template <typename FormBase>
class TL1PanelOf : public FormBase, public TL1IndexArrays {
public:
    static constexpr int L1PanelWidth = 226;

    // The multi-K-line state of the chart package, read on every layout and paint.
    static bool MultiK() { return GHistKMult != 0; }

    // --- Answers to the feed -------------------------------------------------------------------
    // A change lays the parts out again; outside the multi-K-line state a panel without a tab
    // gets the deal tab.
    void SetIsIndex(bool value) override
    {
        if (value == this->IsIndex())
            return;
        FormBase::SetIsIndex(value);
        Relayout();
        if (!MultiK() && this->TabIndex() < 0)
            SetTabIndex(L1DealTab);
    }
    void SetTabIndex(int value) override
    {
        if (value == this->TabIndex())
            return;
        FormBase::SetTabIndex(value);
        InvalidatePart(L1StripPart);
        if (this->Form().l1TabChangeRepaintsTabArea)
            InvalidatePart(L1TabAreaPart);
    }
    int GetDealTabIndex() const override { return L1DealTab; }
    int GetStockTabIndex() const override { return L1StockGraphTab; }
    int GetIndexTabIndex() const override { return L1IndexGraphTab(this->IsAbbrTabCap()); }
    void InvalidateTabDataRect() override { this->InvalidatePanel(); }
    void ClearData() override
    {
        FormBase::ClearData();
        ClearIndexArrays();
        this->InvalidatePanel();
    }

    // The owner's entry when the multi-K-line state changes: true closes the tab area, false opens
    // the deal tab.
    void SetHistMultState(bool value)
    {
        SetTabIndex(value ? -1 : L1DealTab);
        Relayout();
    }
    bool IsLastTab() const { return IsL1LastTab(this->TabIndex(), this->IsAbbrTabCap()); }

    // The heights of the parts for the current mode, state and height; a stock panel repaints.
    void Relayout()
    {
        const TL1LayoutState state{.isIndex = this->IsIndex(), .multiK = MultiK(), .tabSelected = this->TabIndex() >= 0};
        ApplyPartHeights(L1PartHeights(state, this->height()));
        if (!this->IsIndex())
            this->InvalidatePanel();
    }

protected:
    TL1PanelOf(QWidget* parent, const char* unit) : FormBase(parent), unit_(unit)
    {
        const QRect hide = ZorControl::rectLTRB(4, 14, 19, 29);
        this->SetHideRect(hide);
        this->SetL1L2Rect(ZorControl::rectLTRB(4, 20, 19, 35));
        this->SetRelaRect(hide.translated(16, 0));
        this->SetIsL2Panel(false);
    }

    // --- What a form says about its parts ------------------------------------------------------
    // The part under a point, -1 for none.
    virtual int PartAt(QPoint point) const = 0;
    virtual QRect PartRect(int part) const = 0;
    virtual void ApplyPartHeights(const TL1PartHeights& heights) = 0;
    virtual void InvalidatePart(int part) = 0;
    virtual void InvalidateArea(const QRect& rect) = 0;

    void DrawPart(QPainter& canvas, int part, const QRect& rect)
    {
        const TL1PartScene scene{.part = part,
                                 .rect = rect,
                                 .multiK = MultiK(),
                                 .panelColor = this->PanelColor(),
                                 .strip = {.selected = this->TabIndex(), .hover = hover_},
                                 .hotIcon = hotIcon_};
        DrawL1Part(canvas, *this, *this, scene);
    }

    bool MouseDown(QMouseEvent& event, bool doubleClick) override
    {
        if (!FormBase::MouseDown(event, doubleClick))
            return false;
        const QPoint at = event.position().toPoint();
        switch (PartAt(at)) {
        case L1StripPart: return StripClick(at);
        case L1HeaderPart: return L1HeaderClick(*this, *this, at, MultiK());
        default: return true;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        GuardedHandler(unit_, "MouseMove", [&] {
            FormBase::mouseMoveEvent(event);
            const QPoint at = event->position().toPoint();
            const int part = PartAt(at);
            HoverStrip(part == L1StripPart ? std::optional<QPoint>(at) : std::nullopt);
            HoverIcon(part == L1HeaderPart ? L1HotIconAt(*this, at, MultiK()) : THeaderHot::None);
        });
    }

    void resizeEvent(QResizeEvent* event) override
    {
        GuardedHandler(unit_, "WMSize", [&] {
            FormBase::resizeEvent(event);
            Relayout();
        });
    }

private:
    bool StripClick(QPoint at)
    {
        const int clicked = L1TabSlots(PartRect(L1StripPart), L1TabCount(this->IsAbbrTabCap())).TabAt(at.x());
        if (!L1StripClick(*this, *this, clicked, MultiK()))
            return false;
        if (MultiK())
            Relayout();
        this->InvalidatePanel();
        return true;
    }

    // Over the strip its captions follow the mouse; leaving it ends that.
    void HoverStrip(std::optional<QPoint> at)
    {
        if (!at && !hover_)
            return;
        hover_ = at;
        InvalidatePart(L1StripPart);
    }

    // The hand and the icon's hot picture over a header icon; elsewhere the cursor and both icons
    // are restored. Nothing changes while the hand is shown.
    void HoverIcon(THeaderHot hot)
    {
        if (!TakeHeaderHot(hotIcon_, hot))
            return;
        if (hot == THeaderHot::None) {
            this->unsetCursor();
            InvalidateArea(this->HideRect());
            InvalidateArea(this->L1L2Rect());
            return;
        }
        this->setCursor(Qt::PointingHandCursor);
        InvalidateArea(hot == THeaderHot::Hide ? this->HideRect() : this->L1L2Rect());
    }

    const char* unit_;
    std::optional<QPoint> hover_;
    THeaderHot hotIcon_ = THeaderHot::None;
};

}  // namespace GraphKit
