/*
 * Switches a chart window's K-line chart in and out of shape display and reads indicator signals
 * from it. The public operations mostly set chart state such as the flag date or alert flag and
 * then go through ChangeKShape, which applies the display mode and redraws. That state lives on
 * the chart itself, so values set beforehand are picked up by the same redraw. The constructor
 * remembers the cursor settings, which ResetKine puts back after shape display has switched them
 * off. A null window leaves FKLine null, and each public operation checks that before it touches
 * the window or chart.
 */
#include "IntradayChartL2/kshape/KShapeOper.h"

#include "IntradayChartL2/kshape/KShapeWindow.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorShare100/TimeUtil.h"

#include <QDate>

namespace IntradayChartL2 {

namespace {

constexpr int KShapeSignalKind = 2;
constexpr int KShapeBackwardQuan = 1;
constexpr int KShapeNoAverages = 0;
constexpr int KShapeFirstAverages = 1;

QString KShapeDateText(int date)
{
    // Splits yyyymmdd: 20240318 gives 2024, then 202403 % 100 = 3, then 18.
    return ZorShare100::TTimeUtil::TDateStr(QDate(date / 10000, date / 100 % 100, date % 100), u'-');
}

}  // namespace

int LastSignalDate(const TTechMarkerData& markers)
{
    // Walks from the back, so "last" means last in the list; the dates themselves are not
    // compared.
    for (auto it = markers.Items.rbegin(); it != markers.Items.rend(); ++it)
        if (it->Kind == KShapeSignalKind)
            return it->Date;
    return 0;
}

TKShapeOper::TKShapeOper(IKShapeWindow* window) : window_(window)
{
    if (!window_)
        return;
    FKLine = &window_->KLineOne();
    FKLine->Data.SetAutoQuan(true);
    window_->SetNoQuanChecked(FKLine->Data.GetAutoQuan());
    showIndicator(QStringLiteral("MACD"));
    window_->SelectMacdTab();
    // Captured here because ChangeKShape turns both settings off and keeps no copy of them.
    FShowCursor = FKLine->Cursor.ShowCursor;
    FIsCrossCursor = FKLine->Cursor.IsCrossCursor;
}

void TKShapeOper::ChangeKShapeState(int value)
{
    if (!FKLine)
        return;
    FKLine->IsRight = value;
    ChangeKShape(true, ZorControl::KSDialyse);
}

void TKShapeOper::ChangeKShape(bool on, TKShapeEngineType engineType)
{
    if (!FKLine)
        return;
    // Switching on leaves KShapeFlagDate alone, so callers set it first; switching off clears it.
    // KShapeAlert is not changed by either branch.
    if (on) {
        FKLine->SetDrawingMode(ZorControl::TDrawingMode::dmNone);
        FKLine->Data.SetPeriod(ZorControl::hpDay);
        FKLine->SetShowCursor(false);
        window_->HideFlyWin();
        FKLine->Cursor.IsCrossCursor = false;
        FKLine->Data.ChangePMAGroup(KShapeNoAverages);
        FKLine->KShapeEngineType = engineType;
    } else {
        FKLine->KShapeFlagDate = 0;
        FKLine->KShapeEngineType = ZorControl::KSNone;
        FKLine->Data.ChangePMAGroup(KShapeFirstAverages);
    }
    // The chart keeps the handler after a caller lets this object go: it
    // reaches the window, which outlives its chart, never this object.
    FKLine->OnFetchShapeData = [window = window_](QObject*, int codeNum, TStockShape& shape) {
        shape = window->ShapeOf(codeNum);
    };
    FKLine->DrawInterface();
}

void TKShapeOper::ChangeAutoQuan(bool value, bool redraw)
{
    if (!FKLine)
        return;
    FKLine->Data.SetAutoQuan(value);
    if (redraw)
        FKLine->DrawInterface();
}

void TKShapeOper::SetKShapeSearch(int codeNum, int date)
{
    if (!FKLine)
        return;
    // The code is switched and the page entered before the flag date and mode are set, so the
    // closing redraw applies them to the new code.
    goToCode(codeNum);
    FKLine->KShapeFlagDate = date;
    ChangeKShape(true, ZorControl::KSSearch);
}

void TKShapeOper::SetKShapeFlagDate(int codeNum, int date)
{
    if (!FKLine)
        return;
    goToCode(codeNum);
    FKLine->KShapeFlagDate = date;
    FKLine->KShapeAlert = false;
    ChangeKShape(true, ZorControl::KSBlock);
}

void TKShapeOper::SetBKShapeAlert(int codeNum, int flagDate, const QString& title)
{
    if (!FKLine)
        return;
    // The indicator name is the part before the bracket: "KDJ(5,3,3)" gives "KDJ". A title without
    // a bracket passes an empty name.
    const qsizetype bracket = title.indexOf(u'(');
    showIndicator(bracket < 0 ? QString() : title.left(bracket));
    FKLine->Data.SetKLineDisplayMode(ZorControl::kdmKVT);
    window_->MakeCodeCurrent(codeNum);
    FKLine->KShapeFlagDate = flagDate;
    FKLine->KShapeAlert = true;
    window_->EnterKLinePage();
    ChangeKShape(true, ZorControl::KSBlock);
}

void TKShapeOper::SetFlagDate(int date)
{
    // Only stores the value; nothing is redrawn here, unlike in SetKShapeFlagDate.
    if (FKLine)
        FKLine->KShapeFlagDate = date;
}

void TKShapeOper::SetKShapeAlert(bool value)
{
    if (FKLine)
        FKLine->KShapeAlert = value;
}

void TKShapeOper::SetKShapeEngineType(TKShapeEngineType engineType)
{
    if (FKLine)
        FKLine->KShapeEngineType = engineType;
}

void TKShapeOper::SetIsIndex(bool value)
{
    if (FKLine)
        FKLine->Data.IsIndex = value;
}

bool TKShapeOper::GetKShapeAlert()
{
    return FKLine && FKLine->KShapeAlert;
}

TKShapeEngineType TKShapeOper::GetKShapeEngineType()
{
    return FKLine ? FKLine->KShapeEngineType : ZorControl::KSNone;
}

void TKShapeOper::ResetKine()
{
    if (!FKLine)
        return;
    ChangeKShape(false, ZorControl::KSNone);
    // Has to follow the switch-off, which does not restore the cursor; the second DrawInterface
    // then shows the restored settings.
    FKLine->SetShowCursor(FShowCursor);
    FKLine->Cursor.IsCrossCursor = FIsCrossCursor;
    FKLine->DrawInterface();
}

TIndiKingAlertData TKShapeOper::GetAlertData(int codeNum, int date)
{
    TIndiKingAlertData alerts;
    if (!FKLine)
        return alerts;
    // Querying alerts changes the chart: it stays on this code afterwards, even when the date is
    // not positive and both alerts come back unset.
    FKLine->SetCodeNum(codeNum);
    if (const std::optional<TQuanData> quan = window_->StockQuan(codeNum)) {
        FKLine->Data.SetQuan(*quan);
        FKLine->Data.SetUseQuanMethod(KShapeBackwardQuan);
        // A stock may have no ex-rights records, and front() needs at least one.
        if (!quan->empty())
            FKLine->Data.SetUseQuanDate(std::int32_t(quan->front().QuanDate));
    }
    if (date > 0) {
        // Each call selects its indicator, so the pane is left on PMA2 once both have run.
        alerts[0] = alertAfter(QStringLiteral("KDJ"), QStringLiteral("KDJ(5,3,3)"), date);
        alerts[1] = alertAfter(QStringLiteral("PMA2"), QStringLiteral("PMA2(5)"), date);
    }
    return alerts;
}

void TKShapeOper::goToCode(int codeNum)
{
    window_->MakeCodeCurrent(codeNum);
    window_->EnterKLinePage();
}

void TKShapeOper::showIndicator(const QString& name)
{
    window_->TechVcl1().SetTechName(name);
    window_->UpdateIndicatorData();
}

TIndiKingAlertItem TKShapeOper::alertAfter(const QString& name, const QString& title, int date)
{
    // The indicator must be selected and updated first, because the markers are read from the
    // pane's current indicator.
    showIndicator(name);
    const int signal = LastSignalDate(window_->TechVcl1().GetTechMarketData());
    // Only a signal strictly after the date counts. The 0 for "no signal" is also caught here,
    // since the caller passes positive dates only.
    if (signal <= date)
        return {};
    return {true, title, KShapeDateText(signal)};
}

}  // namespace IntradayChartL2
