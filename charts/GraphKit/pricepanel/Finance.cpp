/*
 * Turns a stock's account figures into captioned text rows and paints as many as fit into the
 * finance tab. AccountFiguresOf copies the figures out of the stock object, ChartPeCurrencyFactor
 * supplies the PE multiplier, and both reach TFinancePainter through TFinanceInput. Draw has
 * panelFinanceRows build the texts, asks financeRowsFitting for the number of rows, then paints
 * each caption on the left and its value from the right. The painter holds references to canvas,
 * colours and form, so these must outlive it.
 */
#include "GraphKit/pricepanel/Finance.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/DealList.h"
#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

namespace GraphKit {

namespace {

const QString FinanceNoFigure = QStringLiteral("---");
constexpr int FinanceRowPitch = 22;
constexpr int FinanceCaptionSize = 11;
constexpr double FinanceFigureUnit = 10000;

// A figure kept times 10000, times factor, to two decimals; "---" when that is 0.
QString FinanceHundredthsText(std::int64_t figure, double factor = 1)
{
    // Dividing by 100 turns ten-thousandths into hundredths: 12345 gives 123 and shows as 1.23.
    // With factor 100 a rate of 1234, that is 0.1234, shows as 12.34. A figure of 20 rounds to 0
    // and so counts as no figure; negative results are shown.
    const auto hundredths = classlib::roundToInt<std::int64_t>(double(figure) * factor / 100);
    return hundredths != 0 ? ZorControl::shortestDecimalText(double(hundredths) / 100) : FinanceNoFigure;
}

QString FinancePeText(std::int64_t pe, double factor)
{
    // Unlike the other figures, the PE keeps four decimals, and a zero or negative one shows
    // dashes. A PE of 153000 with factor 0.5 becomes 76500 and shows as 7.65.
    const auto shown = classlib::roundToInt<std::int64_t>(double(pe) * factor);
    return shown > 0 ? ZorControl::shortestDecimalText(double(shown) / FinanceFigureUnit) : FinanceNoFigure;
}

ZorControl::TFinanceRow FinanceFigureRow(const char* caption, const QString& value)
{
    // The caption must be UTF-8. The value becomes a single piece, drawn in the digit font.
    return {QString::fromUtf8(caption), {{value}}, false};
}

// The report period: its bracketed date keeps the caption font; an empty name shows nothing, or
// "---" where the form shows dashes for a stock without account figures.
ZorControl::TFinanceRow FinanceReportPeriodRow(const std::optional<TFinanceFigures>& figures, const TPanelForm& form)
{
    // The optional itself is tested here, because missing account figures and an empty report name
    // lead to different rows in a form with dashes.
    if (!figures && form.financeDashesWithoutAccount)
        return FinanceFigureRow("报告期", FinanceNoFigure);
    const QString name = figures ? figures->reportDateName : QString();
    if (name.isEmpty())
        return {QStringLiteral("报告期"), {}, false};
    // The first piece is the rightmost one, as DrawValue works leftwards; the true flag gives that
    // piece the caption font.
    return {QStringLiteral("报告期"), ZorControl::reportPeriodPieces(name), true};
}

}  // namespace

std::optional<TFinanceFigures> AccountFiguresOf(QuoteStore::TStockData* stock)
{
    // dynamic_cast yields null both for a null stock and for an object of another type, so either
    // case returns no figures.
    auto* const withAccount = dynamic_cast<QuoteStore::TNStockData*>(stock);
    if (!withAccount)
        return std::nullopt;
    const QuoteStore::TAccountInfo& account = withAccount->GetAccountInfo();
    return TFinanceFigures{
        .reportDateName = account.GetReportDateName(),
        .pe = account.GetPE(),
        .eps = account.GetEPS(),
        .netAssetPS = account.GetNetAssetPS(),
        .accumulationFundPS = account.GetAccumulationFundPS(),
        .undividedProfit = account.GetUndividedProfit(),
        .operCashFlowPS = account.GetOperCashFlowPS(),
        .mainIncomeGrowRate = account.GetMainIncomeGrowRate(),
        .netProfitGrowRate = account.GetNetProfitGrowRate(),
        .roe = account.GetROE(),
    };
}

double peCurrencyFactor(const TPanelForm& form, const QuoteStore::TCurrencyRates& rates, int marketType)
{
    // The rates are consulted just for forms that show the PE in foreign currency.
    return form.peInForeignCurrency ? rates.RateOf(marketType) : 1;
}

double ChartPeCurrencyFactor(const TPanelForm& form)
{
    const auto store = QuoteStore::QuoteStore5.get();
    const TMinuteGraphDM* const chart = MinuteGraphDM();
    // The slot count is tested before GetMarkType(0), so slot 0 is read only when the chart has
    // one.
    if (!form.peInForeignCurrency || !store || !chart || chart->SlotCount() == 0)
        return 1;
    return peCurrencyFactor(form, store->CurrencyRates(), chart->GetMarkType(0));
}

std::vector<ZorControl::TFinanceRow> panelFinanceRows(int codeNum, const std::optional<TFinanceFigures>& figures,
                                                      double peFactor, const TPanelForm& form)
{
    // An empty list makes Draw paint nothing, not even captions.
    if (ZorControl::isFinanceLessCode(QString::number(codeNum)))
        return {};
    // Without account figures every figure reads 0 and shows as "---".
    const TFinanceFigures f = figures.value_or(TFinanceFigures{});
    // The order here is the order on screen, and rows at the end are the first to go when the tab
    // is short. The last three figures are fractions, and factor 100 turns them into percentages.
    return {
        FinanceReportPeriodRow(figures, form),
        FinanceFigureRow("市盈率", FinancePeText(f.pe, peFactor)),
        FinanceFigureRow("每股收益(摊薄)", FinanceHundredthsText(f.eps)),
        FinanceFigureRow("每股净资产", FinanceHundredthsText(f.netAssetPS)),
        FinanceFigureRow("每股公积金", FinanceHundredthsText(f.accumulationFundPS)),
        FinanceFigureRow("每股未分配利润", FinanceHundredthsText(f.undividedProfit)),
        FinanceFigureRow("每股现金流量", FinanceHundredthsText(f.operCashFlowPS)),
        FinanceFigureRow("主营收入增长率", FinanceHundredthsText(f.mainIncomeGrowRate, 100)),
        FinanceFigureRow("净利润增长率", FinanceHundredthsText(f.netProfitGrowRate, 100)),
        FinanceFigureRow("净资产收益率", FinanceHundredthsText(f.roe, 100)),
    };
}

int financeRowsFitting(const QRect& rect, int rowCount)
{
    const std::int64_t bottom = ZorControl::BottomEdge(rect);
    int fitting = 0;
    // Row k starts at top + 10 + 22k, so 32 is the start of the row after the first. With top 0
    // and bottom 100 the tests run 32, 54, 76, 98 and then 120, so four rows fit. The 64-bit sums
    // keep extreme rectangles from overflowing.
    while (fitting < rowCount && std::int64_t(rect.top()) + 32 + std::int64_t(FinanceRowPitch) * fitting < bottom)
        ++fitting;
    return fitting;
}

void TFinancePainter::Draw(const TFinanceInput& input, const QRect& rect)
{
    // Restores the caller's painter state on return, as the rows change font and colour.
    const ZorControl::Canvas::TSavedState saved(canvas_);
    const auto rows = panelFinanceRows(input.codeNum, input.figures, input.peFactor, form_);
    const int fitting = financeRowsFitting(rect, int(rows.size()));
    const int right = ZorControl::RightEdge(rect);
    for (int k = 0; k < fitting; ++k) {
        // The 10 and the pitch must agree with the 32 in financeRowsFitting, or the count no
        // longer matches the rows drawn.
        const int y = ZorControl::ClampToInt(std::int64_t(rect.top()) + 10 + std::int64_t(FinanceRowPitch) * k);
        // Set again for each row because DrawValue leaves the canvas in the value's font and
        // colour.
        TSGridExBase::SetCanvasCaptionFont(canvas_, FinanceCaptionSize, colors_.Normal);
        ZorControl::textOut(canvas_, ZorControl::ClampToInt(std::int64_t(rect.left()) + 9), y, rows[k].label);
        DrawValue(rows[k], right, y);
    }
}

// The value's pieces from the right, in the form's digit font; the report period's date in the caption
// font and 2 pixels further right.
void TFinancePainter::DrawValue(const ZorControl::TFinanceRow& row, int right, int y)
{
    int x = ZorControl::ClampToInt(std::int64_t(right) - (row.rightPieceInLabelFont ? 8 : 10));
    for (int i = 0; i < row.value.pieces.size(); ++i) {
        if (i == 0 && row.rightPieceInLabelFont)
            TSGridExBase::SetCanvasCaptionFont(canvas_, FinanceCaptionSize, colors_.Volume2);
        else
            SelectPanelDigitFont(canvas_, form_, colors_.Volume2);
        // The returned x is the right edge for the next piece, so the pieces join up leftwards
        // whatever their widths.
        x = ZorControl::drawRightAligned(canvas_, row.value.pieces[i], x, y);
    }
}

}  // namespace GraphKit
