#pragma once

#include "ZorControl/kline/vcl/detail/KLineVclEvents.h"
#include "ZorShare100/ZorChart.h"

#include <QDate>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace GraphKit {

// What the K-line graph asks of the bill-statistics grid it shows beside a
// range selection. The grid is a widget of the host's; placing, showing,
// raising and repainting go through Widget().
class ISGridScopeAggr {
public:
    virtual ~ISGridScopeAggr() = default;

    virtual QWidget& Widget() = 0;
    // Set while the user drags the grid by its title row.
    virtual bool GetDragFlag() const = 0;
    virtual void SetDragFlag(bool dragging) = 0;
    virtual void SetColor(ZorShare100::TColor background) = 0;
    virtual void SetNormalColor(ZorShare100::TColor text) = 0;
    virtual void SetPoleImage(const QImage& picture) = 0;
    // Fits the columns to the grid's width.
    virtual void AdjustSpace() = 0;
    // The big-bill figures of the range dateFrom..dateTo over barCount bars,
    // in the order their handler filled them.
    virtual void SetBillValues(const QDate& dateFrom, const QDate& dateTo, const ZorControl::TScopeStatData& figures,
                               int barCount) = 0;
};

// Makes the grid owned by and shown in parent, with rowCount rows and colCount
// columns; nullptr when the host has none.
using TSGridScopeAggrFactory = std::function<ISGridScopeAggr*(QWidget* parent, int rowCount, int colCount)>;

// The grid while its widget lives: its owner (the parent widget) may free it.
class TSGridScopeAggrRef {
public:
    void Reset(ISGridScopeAggr* grid)
    {
        grid_ = grid;
        widget_ = grid ? &grid->Widget() : nullptr;
    }
    ISGridScopeAggr* Get() const { return widget_ ? grid_ : nullptr; }
    QWidget* Widget() const { return widget_; }

private:
    ISGridScopeAggr* grid_ = nullptr;
    QPointer<QWidget> widget_;
};

}  // namespace GraphKit
