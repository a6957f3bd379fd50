/*
 * Runs the two ex-rights dialogs: one edits the chart's fixed-date adjustment, the other lists a
 * security's records. Both take their records from the quote store and their colours from the
 * caller, and both are shown through the injected runModal_. FixedQuan still opens when the store
 * has no such security, only without records, while QuanRecords then does nothing.
 */
#include "IntradayChartL2/window/QuanDialogs.h"

#include "IntradayChartL2/dialogs/QuanInfoDlg.h"
#include "IntradayChartL2/dialogs/QuanSetDlg.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/kline/klinedata/KLineData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace IntradayChartL2 {
namespace {

std::shared_ptr<QuoteStore::TNStockData> StockOf(int codeNum)
{
    // A missing store and an unknown security both come back as null, so callers need one test.
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->GetNStockData(codeNum) : nullptr;
}

template <typename TDialog>
void ApplyColours(TDialog& dialog, const TQuanDialogColours& colours)
{
    dialog.SetFontColor(colours.Font);
    dialog.SetBackgroundColor(colours.Background);
    dialog.SetLabelColor(colours.Label);
}

// Only a fixed-date method presets the direction; any other leaves the
// dialog's own default.
QString QuanSetMethodOf(int method)
{
    switch (method) {
    case ZorControl::quanFixedForward:
        return TfmQuanSet::MethodUp;
    case ZorControl::quanFixedBackward:
        return TfmQuanSet::MethodDown;
    default:
        return {};
    }
}

void CentreOnScreen(QWidget& dialog, const QWidget& owner)
{
    // The owner's screen is preferred, then the primary one; with neither, the dialog keeps its
    // position.
    const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(),
                                               screen->availableGeometry()));
}

}  // namespace

TQuanDialogs::TQuanDialogs(QWidget& owner, TRunModal runModal) : owner_(owner), runModal_(std::move(runModal)) {}

void TQuanDialogs::FixedQuan(ZorControl::TKLineData& chart, const TQuanDialogColours& colours)
{
    TfmQuanSet dialog(&owner_);
    if (const auto stock = StockOf(chart.GetCodeNum()))
        dialog.SetQuanData(stock->GetQuan());
    ApplyColours(dialog, colours);
    dialog.FQuanDate = chart.UseQuanDate;
    dialog.FQuanMethod = QuanSetMethodOf(chart.GetUseQuanMethod());
    CentreOnScreen(dialog, owner_);
    // Any result but Accepted leaves the chart's method and date as they were.
    if (runModal_(dialog) != QDialog::Accepted)
        return;
    // Everything other than MethodUp, an empty method included, becomes the backward method.
    chart.SetUseQuanMethod(dialog.FQuanMethod == TfmQuanSet::MethodUp ? ZorControl::quanFixedForward
                                                                       : ZorControl::quanFixedBackward);
    chart.SetUseQuanDate(dialog.FQuanDate);
}

void TQuanDialogs::QuanRecords(int codeNum, int quanNum, const TQuanDialogColours& colours)
{
    const auto stock = StockOf(codeNum);
    if (!stock)
        return;
    TfmQuanInfo table(&owner_);
    table.SetStock(stock->CodeName, stock->CodeNum);
    table.SetQuanData(stock->GetQuan());
    // The row is chosen after the records have been handed over.
    table.SetSelRow(quanNum);
    ApplyColours(table, colours);
    runModal_(table);
}

}  // namespace IntradayChartL2
