/*
 * Gives the quote table's tests in-memory fakes of the header, the market facts and the hosting
 * window, with helpers that build a raw page and fill cells from it. Tests set a fake's public
 * fields directly, and its overrides answer from them or record what they were asked. FillFixture
 * joins the pieces: it lays out a column model from captions once, then Fill runs a page through
 * FillPage, and Cell finds the result by caption. Cells, para, facts and colours live in the
 * fixture, so a later Fill starts from what an earlier one left.
 */
#pragma once

// Fakes and fixtures of the quote table's tests: a header, the market facts
// and one page laid out through the common fill.

#include "SectorQuotes/table/CellColors.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DetailHost.h"
#include "SectorQuotes/table/TableColumns.h"
#include "SectorQuotes/table/HeaderColumns.h"
#include "SectorQuotes/table/RowFill.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <climits>
#include <map>
#include <stdexcept>

namespace tablefakes {

using namespace SectorQuotes;

class FakeColumnSource : public TColumnSource {
public:
    std::vector<THeaderColumn> HeaderColumns() const override { return columns; }
    int DefaultRowHeight() const override { return rowHeight; }

    // Captions of equal width; the first fixedCount in the fixed band.
    static FakeColumnSource Of(const QStringList& captions, int fixedCount = 3, int width = 60)
    {
        FakeColumnSource source;
        // With the default fixedCount of 3, four captions give three fixed columns and one
        // movable; three captions or fewer leave the movable band empty.
        for (int i = 0; i < captions.size(); ++i)
            source.columns.push_back(
                {captions[i], width, i < fixedCount ? THeaderBand::Fixed : THeaderBand::Movable, true});
        return source;
    }

    std::vector<THeaderColumn> columns;
    int rowHeight = 20;
};

// Market facts held in plain containers. A code missing from a map reads as 0 or as an empty
// string, so a test enters just the codes it cares about.
class FakeCellFacts : public TCellFacts {
public:
    bool IsOnline() const override { return online; }
    bool IsSz(int codeNum) const override { return szCodes.contains(codeNum); }
    float PrevClose(int codeNum) const override { return prevCloses.value(codeNum, 0); }
    QString PreName(int codeNum) const override { return preNames.value(codeNum); }
    // The mine functions take the code as text while the other lookups take a number, so leading
    // zeros count here: "000001" and "1" are different keys.
    bool HasPriceMine(const QString& codeNum) const override { return mineCodes.contains(codeNum); }
    int InvestRate(int codeNum) const override { return rates.value(codeNum, 0); }
    int MarketType(int codeNum) const override { return marketTypes.value(codeNum, 0); }
    QString MineHint(const QString& codeNum) const override { return mineHints.value(codeNum); }
    void OpenMine(const QString& codeNum) override { openedMines << codeNum; }

    bool online = true;
    QSet<int> szCodes;
    QMap<int, float> prevCloses;
    QMap<int, QString> preNames;
    QSet<QString> mineCodes;
    QMap<int, int> rates;
    QMap<int, int> marketTypes;
    QMap<QString, QString> mineHints;
    QStringList openedMines;
};

// A hosting window: its bars, header and hint as plain state; the bar moves it was asked for.
class FakeDetailHost : public TDetailHost {
public:
    struct Move {
        int position;
        bool notify;
        bool operator==(const Move&) const = default;
    };

    QString CurrentTabCaption() const override { return caption; }
    TScrollBarState HorzScrollBar() const override { return horz; }
    void SetHorzScrollPosition(int position, bool notify) override
    {
        // The fake bar really moves besides logging the request, so code that reads HorzScrollBar
        // afterwards sees the new position.
        horz.position = position;
        horzMoves.push_back({position, notify});
    }
    int HeaderScrollRange() const override { return scrollRange; }
    void SetHeaderLeft(int left) override { headerLeft = left; }
    int VertScrollPosition() const override { return vert; }
    void SetVertScrollPosition(int position) override { vert = position; }
    void ShowTableHint(const QString& text, QPoint at) override
    {
        hint = text;
        hintAt = at;
        ++hintsShown;
    }
    // Only the text goes: hintAt and hintsShown keep their values for later checks, and
    // TableHintShown turns false because it looks at the text alone.
    void HideTableHint() override { hint.clear(); }
    bool TableHintShown() const override { return !hint.isEmpty(); }

    QString caption;
    TScrollBarState horz;
    std::vector<Move> horzMoves;
    int scrollRange = 0;
    int headerLeft = 0;
    int vert = 0;
    QString hint;
    QPoint hintAt;
    int hintsShown = 0;
};

// Distinct colours, each named after its role.
inline TDetailColors TestColors()
{
    TDetailColors c;
    c.FHighLightColor = 0x00202020;
    c.FLowLightColor = 0x00101010;
    c.FUnderLineColor = 0x0000C0C0;
    c.FSecQuotesdxChang = 0x00800000;
    c.FSecQuotesPriceSame = 0x00000011;
    c.FSecQuotesdxGridFont = 0x00000022;
    c.FSecQuotesColumnName = 0x00000033;
    c.FSecQuotesColumnNowVol = 0x00000044;
    c.FPriceUp = 0x000000FF;
    c.FPriceDown = 0x0000FF00;
    c.FPriceSame = 0x00FFFFFF;
    return c;
}

// Being inline, this is one object shared by the test sources that include the header, not a copy
// in each.
inline const TDetailColors C = TestColors();

// A page of one kind: its header and rows of texts, each row as wide as width.
inline QuoteStore::TRawGridData Page(const QuoteStore::TGridDataHeaderInfo& header, int width,
                                     const std::vector<std::map<int, QString>>& rows)
{
    QuoteStore::TRawGridData page;
    page.Header = header;
    for (const auto& fields : rows) {
        // The line gets its full width before the sparse fields are written by index, so each
        // field number must be from 0 to width - 1. With width 5 and fields 1 and 3, cells 0, 2
        // and 4 stay as constructed.
        QuoteStore::TGridLine line(static_cast<std::size_t>(width));
        for (const auto& [field, text] : fields)
            line[static_cast<std::size_t>(field)] = text;
        page.Line.push_back(line);
    }
    return page;
}

// Cells filled by the common fill under a header of the given captions.
class FillFixture {
public:
    explicit FillFixture(const QStringList& captions) : source(FakeColumnSource::Of(captions))
    {
        // No sum of these widths exceeds INT_MAX as the screen width, so the model's default
        // column count is left alone. The body runs after the members are initialised, which is
        // why bound, declared below source, can be used here.
        model.InitColsWidth(source, bound, 0, 0, INT_MAX);
    }

    bool Fill(const QuoteStore::TRawGridData& page, const TKindRules& rules, int pageRows = 10)
    {
        return FillPage(page, rules, {cells, para, model, colors, facts, bound, 0, 20, pageRows, now}).flagRaised;
    }

    const TRowRectItem& Cell(const QString& caption, int row = 0) const
    {
        // Cells are held by column, then by row, in the order of the model's columns. The index
        // comes from the model because the layout drops blank captions, which would shift
        // positions taken from the caption list.
        for (std::size_t col = 0; col < model.Columns().size(); ++col) {
            if (model.Columns()[col].ColName == caption)
                return cells[col][static_cast<std::size_t>(row)];
        }
        // The function returns a reference, so an unknown caption has no cell to refer to;
        // throwing makes the test fail at the misspelt name.
        throw std::out_of_range("no such column");
    }

    FakeColumnSource source;
    QRect bound{0, 0, 800, 200};
    TTableColumns model;
    TDrawRow cells;
    TTabPara para;
    TDetailColors colors = TestColors();
    FakeCellFacts facts;
    qint64 now = 0;
};

}  // namespace tablefakes
