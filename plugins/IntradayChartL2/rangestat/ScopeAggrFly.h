#pragma once

#include "IntradayChartL2/rangestat/BaseFly.h"

#include "GraphKit/infogrids/ScopeAggrParts.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace IntradayChartL2 {

// The floating table of a range's big orders: a title with the range's day
// count, then for buy orders, sell orders and their difference a caption,
// the period, bars of the four order sizes against the group's largest and
// the size names. Escape hides it.
class TfmScopeAggr : public TfmBaseFly {
public:
    static constexpr int SizeCount = GraphKit::ScopeSizeCount;
    static constexpr int BarWidth = 25;
    // Four buy figures (特大单, 大单, 中单, 小单), four sell figures in the same
    // order, two kept but not shown, and the figure each bar row shows first.
    using TBillFigures = std::array<std::int32_t, 11>;
    using TSizeFigures = GraphKit::TScopeGroupFigures;

    explicit TfmScopeAggr(QWidget* owner = nullptr);

    void SetBillValues(const QDate& ADate, const QDate& BDate, const TBillFigures& figures);
    // Every row the default height but the three bar rows, which share the rest.
    void AdjustSpace();
    // Escape hides the window and is taken; true when the key was taken.
    bool FormKeyPress(QKeyEvent& event);

    void SetUpColor(ZorControl::TColor value) { FUpColor = value; }
    void SetDownColor(ZorControl::TColor value) { FDownColor = value; }
    void SetHighlighColor(ZorControl::TColor value) { FHighlighColor = value; }
    void SetNormalColor(ZorControl::TColor value) { FNormalColor = value; }

    int Days() const { return FDays; }
    const QString& PeriodText() const { return FPeriodText; }
    const TBillFigures& Figures() const { return FFigures; }
    // A group's four figures: 0 buy, 1 sell, 2 buy less sell.
    TSizeFigures GroupFigures(int group) const;
    const QImage& Image1() const { return FImage1; }
    ZorControl::TColor UpColor() const { return FUpColor; }
    ZorControl::TColor DownColor() const { return FDownColor; }
    ZorControl::TColor HighlighColor() const { return FHighlighColor; }
    ZorControl::TColor NormalColor() const { return FNormalColor; }

protected:
    void sgrdBaseDrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawRow(int row, const QRect& rect);
    void drawGroupCaption(int group, const QRect& rect);
    void drawBars(int group, const QRect& rect);

    QImage FImage1;
    int FDays = 0;
    QString FPeriodText;
    TBillFigures FFigures{};
    ZorControl::TColor FHighlighColor;
    ZorControl::TColor FNormalColor;
    ZorControl::TColor FUpColor;
    ZorControl::TColor FDownColor;
};

}  // namespace IntradayChartL2
