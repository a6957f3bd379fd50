/*
 * Gives the quote table benchmarks one shared layout, so their timings describe the same picture.
 * Constants fix the geometry, a header source hands out the columns, and a setup function applies
 * both to a table together with the colours. The row count also sizes the data the benchmarks fill
 * in, which keeps the painted rows and the supplied rows equal.
 */
#pragma once

// The quote table of the table benchmarks: a 1920x1080 frame of 40 rows under
// 31 columns of 61 pixels, three of them fixed, in distinct colours.
#include "SectorQuotes/table/DrawDetail.h"
#include "SectorQuotes/table/HeaderColumns.h"

#include <QRect>

#include <vector>

namespace bench {

inline constexpr int QuoteTableRows = 40;
inline constexpr int QuoteTableRowHeight = 27;
// 31 columns of 61 pixels take 1891 of the frame's 1920, so the whole set fits across it.
inline constexpr int QuoteTableColumnWidth = 61;
// The height follows from the rows: 40 * 27 = 1080. Changing either constant changes the frame.
inline const QRect QuoteTableFrame(0, 0, 1920, QuoteTableRows * QuoteTableRowHeight);

class TQuoteTableHeader : public SectorQuotes::TColumnSource {
public:
    std::vector<SectorQuotes::THeaderColumn> HeaderColumns() const override
    {
        using SectorQuotes::THeaderBand;
        // The order here is the column order. The last five captions repeat earlier ones to bring
        // the count to 31.
        static const char16_t* const captions[] = {
            u"序号",   u"代码",     u"名称",   u"岳通评级", u"涨跌幅",   u"昨收",     u"今开",   u"现价",
            u"涨跌",   u"成交量",   u"换手率%", u"最高",     u"最低",     u"现手",     u"成交额", u"买一价",
            u"卖一价", u"买一量",   u"卖一量", u"每股收益", u"流通股本", u"流通市值", u"市盈率", u"量比",
            u"总市值", u"市净率",   u"涨跌幅", u"现价",     u"成交量",   u"最高",     u"最低"};
        std::vector<SectorQuotes::THeaderColumn> columns;
        // The size is read before the push, so columns 0, 1 and 2 are fixed; this must agree with
        // SetFixedCols(3) below.
        for (const char16_t* caption : captions)
            columns.push_back({QString::fromUtf16(caption), QuoteTableColumnWidth,
                               columns.size() < 3 ? THeaderBand::Fixed : THeaderBand::Movable, true});
        return columns;
    }
    int DefaultRowHeight() const override { return QuoteTableRowHeight; }
};

inline SectorQuotes::TDetailColors QuoteTableColors()
{
    SectorQuotes::TDetailColors colors;
    colors.FHighLightColor = 0x00202020;
    colors.FLowLightColor = 0x00101010;
    colors.FUnderLineColor = 0x0000C0C0;
    colors.FSecQuotesdxChang = 0x00800000;
    colors.FPriceUp = 0x000000FF;
    colors.FPriceDown = 0x0000FF00;
    colors.FSecQuotesColumnName = 0x00FFFFFF;
    return colors;
}

// Lays the table out on the frame as the hosting window does.
inline void SetUpQuoteTable(SectorQuotes::TDrawDetail& table, const SectorQuotes::TColumnSource& header)
{
    table.SetMarginLeft(0);
    table.SetMarginRight(0);
    table.SetFixedCols(3);
    table.SetButtonMove(true);
    table.SetColors(QuoteTableColors());
    table.SetDrawBoundRect(QuoteTableFrame);
    table.InitColsWidth(header);
}

}  // namespace bench
