#pragma once

#include "GraphKit_export.h"

#include "ZorControl/quote/l1cells/L1Texts.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace QuoteStore {
class TStockData;
struct TCurrencyRates;
}  // namespace QuoteStore

// The finance tab of a price panel: a stock's report period, PE and per-share figures.
namespace GraphKit {

struct TPanelColors;
struct TPanelForm;

// The figures the finance tab shows, as the account information keeps them: times 10000.
struct TFinanceFigures {
    QString reportDateName;
    std::int64_t pe = 0;
    std::int64_t eps = 0;
    std::int64_t netAssetPS = 0;
    std::int64_t accumulationFundPS = 0;
    std::int64_t undividedProfit = 0;
    std::int64_t operCashFlowPS = 0;
    std::int64_t mainIncomeGrowRate = 0;  // fractions; shown as percentages
    std::int64_t netProfitGrowRate = 0;
    std::int64_t roe = 0;
};

// The figures of a stock object that keeps account information; none for any other object.
GRAPHKIT_EXPORT std::optional<TFinanceFigures> AccountFiguresOf(QuoteStore::TStockData* stock);

// What the PE is multiplied by: in a form that shows it in foreign currency, the HKD rate for
// market type 1 and the USD rate for 11; 1 for other market types and in the other form.
GRAPHKIT_EXPORT double peCurrencyFactor(const TPanelForm& form, const QuoteStore::TCurrencyRates& rates,
                                        int marketType);
// The same for the market type of the chart module's first slot and the quote store's rates; 1
// without either.
GRAPHKIT_EXPORT double ChartPeCurrencyFactor(const TPanelForm& form);

// The rows of the finance tab, captions and value texts; none for codes without finance figures
// (funds). Without figures the form decides what the rows show.
GRAPHKIT_EXPORT std::vector<ZorControl::TFinanceRow> panelFinanceRows(int codeNum,
                                                                      const std::optional<TFinanceFigures>& figures,
                                                                      double peFactor, const TPanelForm& form);

// How many of rowCount rows fit in rect: a row is drawn only when the row after it starts above the
// bottom, and the first that does not fit ends the rows.
GRAPHKIT_EXPORT int financeRowsFitting(const QRect& rect, int rowCount);

struct TFinanceInput {
    int codeNum = 0;
    std::optional<TFinanceFigures> figures;  // none when the stock object keeps no account information
    double peFactor = 1;                     // see ChartPeCurrencyFactor
};

class GRAPHKIT_EXPORT TFinancePainter {
public:
    TFinancePainter(QPainter& canvas, const TPanelColors& colors, const TPanelForm& form)
        : canvas_(canvas), colors_(colors), form_(form)
    {
    }

    void Draw(const TFinanceInput& input, const QRect& rect);

private:
    void DrawValue(const ZorControl::TFinanceRow& row, int right, int y);

    QPainter& canvas_;
    const TPanelColors& colors_;
    const TPanelForm& form_;
};

}  // namespace GraphKit
