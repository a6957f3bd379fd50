#pragma once

#include "GraphKit_export.h"
#include "GraphKit/infogrids/SGridExDragBase.h"
#include "GraphKit/infogrids/ScopeAggrParts.h"

#include "ZorControl/kline/vcl/KLineVclEvents.h"

#include <QDate>
#include <QImage>

#include <array>
#include <cstdint>

namespace GraphKit {

// The floating table of a marked range's big-order statistics: for buy
// orders, sell orders and their difference, the volumes of the four order
// sizes with bars and shares. Row 0 is the title, then three sections of six
// rows: section title, date range, bars, size captions, volumes, per-mille.
class GRAPHKIT_EXPORT TSGridScopeAggr : public TSGridExDragBase {
public:
    static constexpr int RowsPerSection = ScopeRowsPerGroup;
    static constexpr int SizeCount = ScopeSizeCount;
    using TFigures = TScopeSizeFigures;

    explicit TSGridScopeAggr(QWidget* parent = nullptr);

    // The range from AStart to AEnd over APeriods periods; volumes holds the
    // eight volumes in shares (buy then sell, each from the largest size) and
    // the base of the per-mille row. Figures beyond 32 bits are held at the
    // 32-bit limit.
    void SetBillValues(const QDate& AStart, const QDate& AEnd, const ZorControl::TScopeStatData& volumes,
                       std::int64_t APeriods);
    // Fits the column to the grid and shares the spare height among the bar
    // rows; returns the height of each bar row.
    int AdjustSpace();

    void SetNormalColor(TColor AColor) { FNormalColor = AColor; }
    void SetHighlighColor(TColor AColor) { FHighlighColor = AColor; }
    void SetUpColor(TColor AColor) { FUpColor = AColor; }
    void SetDownColor(TColor AColor) { FDownColor = AColor; }
    void SetPoleImage(const QImage& ABitmap) { FPoleImage = ABitmap; }
    // Period of the range: 2 weeks, 3 months, anything else days.
    void SetPeriodKind(std::int32_t value) { FPeriodKind = value; }

    // The title row: the range's length in its periods.
    QString TitleText() const;
    const QString& DateText() const { return FDateText; }
    const TFigures& BuyValues() const { return FBuyValues; }
    const TFigures& SellValues() const { return FSellValues; }
    std::int32_t RatioBase() const { return FRatioBase; }
    std::int64_t Total() const { return FTotal; }
    std::int32_t Days() const { return FDays; }
    TColor NormalColor() const { return FNormalColor; }

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawCellBody(int row, const QRect& rect);
    void drawTitle(const QRect& rect);
    void drawSectionTitle(int section, const QRect& rect);
    void drawBars(int section, const QRect& rect);
    void drawBar(int section, int index, const QRect& rect);
    void drawSizeCaptions(const QRect& rect);
    void drawVolumes(const QRect& rect);
    void drawPerMille(const QRect& rect);

    QString FDateText;
    TFigures FBuyValues{};
    TFigures FSellValues{};
    std::int32_t FRatioBase = 0;
    // Wide: the sum of eight 32-bit volumes does not fit 32 bits.
    std::int64_t FTotal = 0;
    std::int32_t FDays = 0;
    std::int32_t FPeriodKind = 0;
    TColor FUpColor;
    TColor FHighlighColor;
    TColor FDownColor;
    TColor FNormalColor;
    QImage FPoleImage;
    TScopeGroupFigures FWork{};
};

}  // namespace GraphKit
