/*
 * Paints one stock per line from cells already in the matrix; only the number of decimals is
 * looked up, by the code's market type. The first column is as wide as the others, so captions and
 * values both find their column by multiplying the default width.
 */
#include "GraphKit/listgrids/SGridBlockStock.h"

#include "GraphKit/listgrids/QuoteTexts.h"
#include "classlib/DelphiFormat.h"

#include <QFontMetrics>

namespace GraphKit {

namespace {

constexpr int CodeLeft = 10;
constexpr int LastColumn = 9;

}  // namespace

TSGridBlockStock::TSGridBlockStock(QWidget* parent)
    : TSGridSectorBase(parent, "unTSGridBlockStock",
                       {DefaultColumnWidth, /*checkBoxWidth=*/0, /*lastNumberColumn=*/10})
{
}

QStringList TSGridBlockStock::Captions() const
{
    return {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("现价"), QStringLiteral("涨幅"),
            QStringLiteral("涨跌"), QStringLiteral("最高"), QStringLiteral("最低"), QStringLiteral("成交量"),
            QStringLiteral("成交额"), QStringLiteral("昨收")};
}

int TSGridBlockStock::CaptionColumnLeft(int index, const QRect& cell) const
{
    return cell.left() + index * DefaultColWidth();
}

QString TSGridBlockStock::SortFieldCode(int column) const
{
    return column == 10 ? QStringLiteral("127") : TSGridSectorBase::SortFieldCode(column);
}

void TSGridBlockStock::DrawLine(int row, int left, int y, bool active)
{
    const QString code = LineCell(0, row);
    // The inset is taken off the column width before eliding; a column narrower than the inset
    // gives 0 instead of a negative width.
    TextAt(left + CodeLeft,
           y,
           Canvas().fontMetrics().elidedText(code, Qt::ElideRight, std::max(StockNameWidth() - CodeLeft, 0)));
    const auto right = [&](int col) { return AlignedRight(left + col * DefaultColWidth()); };
    const auto value = [&](int col) { return StrToFloatDef(LineCell(col, row), 0); };
    TextRight(right(1), y, LineCell(1, row));
    const QString format = QuoteTexts::PriceFormat(QuoteTexts::MarketType(code));
    TextRight(right(2), y, classlib::formatFloat(format, value(2)));
    const double change = value(3);
    // The colour stays set after the change column, so columns 4 to 9 are painted in it too.
    SetTextColor(ChangeColor(change, active));
    // The cell already holds percent, so it is not multiplied by 100: 2.5 reads "2.50%".
    TextRight(right(3), y, classlib::formatFloat(format, change) + u'%');
    for (int col = 4; col <= LastColumn; ++col)
        TextRight(right(col), y, LineCell(col, row));
}

}  // namespace GraphKit
