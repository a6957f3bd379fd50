/*
 * Paints each sector as a name followed by right-aligned data columns. DataTexts turns a matrix
 * line into texts without touching the canvas; DrawLine then places them and switches the colour
 * between columns. The name column has a width of its own, so the data columns are counted from
 * StockNameWidth().
 */
#include "GraphKit/listgrids/SGridIndustIdx.h"

#include "GraphKit/listgrids/QuoteTexts.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/DelphiFormat.h"

#include <QFontMetrics>

namespace GraphKit {

namespace {

constexpr int NameCaptionLeft = 15;
constexpr int NameArrowInset = 15;
constexpr int HiddenCheckBoxLineLeft = 4;

// A percentage cell that holds nothing reads as zero.
QString orZero(const QString& cell) { return cell.isEmpty() || cell == u"0" ? QStringLiteral("0.00") : cell; }

}  // namespace

TSGridIndustIdx::TSGridIndustIdx(QWidget* parent)
    : TSGridSectorBase(parent, "unTSGridIndustIdx", {DefaultColumnWidth, CheckBoxColumnWidth, /*lastNumberColumn=*/ 7})
{
}

void TSGridIndustIdx::setHideCheckBook(bool value)
{
    // Width 0 collapses the check box column; LineLeft reads the flag and then starts lines at a
    // fixed inset.
    SetColWidths(0, value ? 0 : CheckBoxColumnWidth);
    hideCheckBook_ = value;
}

QStringList TSGridIndustIdx::Captions() const
{
    return {QStringLiteral("板块名称"), QStringLiteral("板块指数"), QStringLiteral("涨跌幅"),
            QStringLiteral("换手率"),   QStringLiteral("涨速"),     QStringLiteral("加权均价"),
            QStringLiteral("市场比"),   QStringLiteral("市盈率"),   QStringLiteral("涨跌家数")};
}

int TSGridIndustIdx::CaptionColumnLeft(int index, const QRect& cell) const
{
    // Index 1 is the first column after the name. With a name width of 100 and columns of 55,
    // index 3 starts 210 pixels from the cell's left.
    return cell.left() + StockNameWidth() + (index - 1) * DefaultColWidth();
}

void TSGridIndustIdx::DrawNameCaption(const QRect& cell)
{
    const QString caption = Captions().front();
    const int captionWidth = ZorControl::textWidth(Canvas(), caption);
    // A column narrower than the caption gets a negative x, which cuts the caption's start and
    // keeps its end in view: width 40 and caption 52 give -12.
    const int x = StockNameWidth() < captionWidth ? StockNameWidth() - captionWidth : NameCaptionLeft;
    TextAt(x, cell.top() + 4, caption);
}

int TSGridIndustIdx::SortArrowLeft(int index, const QRect& cell) const
{
    return index == 0 ? cell.left() + StockNameWidth() - NameArrowInset : TSGridSectorBase::SortArrowLeft(index, cell);
}

int TSGridIndustIdx::LineLeft(const QRect& cell) const
{
    return hideCheckBook_ ? HiddenCheckBoxLineLeft : cell.left();
}

QStringList TSGridIndustIdx::DataTexts(const TMatrixList& lines, int row, const QString& format)
{
    const auto cell = [&](int col) { return lines.GetCells(col, row); };
    const auto value = [&](int col) { return StrToFloatDef(cell(col), 0); };
    // The change is stored as a fraction, so 0.0123 shows as 1.23%. The turnover in column 3 is
    // already in percent and is not scaled.
    const double change = value(2) * 100;
    // A change of exactly 0 counts as not traded, and turnover and rise speed then read as a dash.
    const bool traded = change != 0;
    return {classlib::formatFloat(format, value(1)),
            classlib::formatFloat(format, change) + u'%',
            traded ? QuoteTexts::Percent(value(3)) : QuoteTexts::Dash,
            traded ? orZero(cell(4)) + u'%' : QuoteTexts::Dash,
            cell(5),
            orZero(cell(6)) + u'%',
            value(7) > 0 ? cell(7) : QuoteTexts::Dash,
            cell(8)};
}

void TSGridIndustIdx::DrawLine(int row, int left, int y, bool active)
{
    const QString code = LineCell(0, row);
    const QString name = Canvas().fontMetrics().elidedText(QuoteTexts::ShortName(code), Qt::ElideRight,
                                                           std::max(StockNameWidth(), 0));
    TextAt(left, y, name);
    const QStringList texts = DataTexts(*GetData(), row, QuoteTexts::PriceFormat(QuoteTexts::MarketType(code)));
    // Data columns count from 1 while texts counts from 0, hence texts[col - 1] below.
    const auto right = [&](int col) { return AlignedRight(left + StockNameWidth() + (col - 1) * DefaultColWidth()); };
    TextRight(right(1), y, texts[0]);
    SetTextColor(ChangeColor(StrToFloatDef(LineCell(2, row), 0), active));
    TextRight(right(2), y, texts[1]);
    // Ends the change colour, so that columns 3 to 7 are plain again.
    SetTextColor(PlainColor(active));
    for (int col = 3; col < DataColumns; ++col)
        TextRight(right(col), y, texts[col - 1]);
    drawRiseFall(right(DataColumns), y, texts[DataColumns - 1]);
}

// "advancers/decliners": advancers in PriceUp, the slash and decliners in PriceDown.
void TSGridIndustIdx::drawRiseFall(int right, int y, const QString& cell)
{
    // A cell without a slash is drawn whole in the colour already set.
    const qsizetype slash = cell.indexOf(u'/');
    if (slash < 0) {
        TextRight(right, y, cell);
        return;
    }
    // The slash stays with the decliners. For "12/30", "/30" is drawn first, ending at right, and
    // "12" then ends where the slash begins.
    const QString falls = cell.mid(slash);
    SetTextColor(GetThemeColor().PriceDown);
    TextRight(right, y, falls);
    SetTextColor(GetThemeColor().PriceUp);
    TextRight(right - ZorControl::textWidth(Canvas(), falls), y, cell.left(slash));
}

}  // namespace GraphKit
