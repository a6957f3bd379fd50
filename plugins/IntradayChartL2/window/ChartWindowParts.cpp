/*
 * Builds the chart window's widgets once and returns them as a record of pointers. MakeChartParts
 * creates the outer panels and the information strip first, because the helpers parent their
 * widgets to expnl1 or to that strip. Each helper then fills its own fields of the same
 * TChartParts, so a new part belongs in the helper for its kind. The widgets are owned by their Qt
 * parents and go with the window. Nothing is positioned here and no handler is attached.
 */
#include "IntradayChartL2/window/ChartWindowParts.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/general/address/ZorKeyPress.h"
#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QWidget>

namespace IntradayChartL2 {

namespace {

// Named one by one: in a unity build a using-directive here would reach the files after this one.
using ZorControl::TExPanel;
using ZorControl::TKLineVcl;
using ZorControl::TL1Vcl;
using ZorControl::TMinuteVcl;
using ZorControl::TTechVcl;
using ZorControl::TZorKeyPress;
using ZorControl::mtVolume;
using ZorControl::oloBorder;
using ZorControl::oloTitle;
using ZorControl::oloRightCoor;
using ZorControl::oloBottomCoor;
using ZorControl::oloShortVolTitle;
using ZorControl::hpDay;
using ZorControl::kdmKVT;
using ZorControl::ktCandle;

void makeMinuteChart(TChartParts& parts)
{
    auto* chart = new TMinuteVcl(parts.expnl1);
    chart->setObjectName(QStringLiteral("MinuteVcl1"));
    // The array index is the side number handed to SetMargin: side 1 gets 20 and side 3 gets 22,
    // so reordering the values moves the margins.
    const int margins[] = {60, 20, 60, 22};
    for (int side = 0; side < 4; ++side)
        chart->SetMargin(side, margins[side]);
    chart->XGridNum = 8;
    chart->YGridNum = 3;
    chart->YGridNumVol = 4;
    chart->SetTabIndex(mtVolume);
    chart->SetOutlineOptions({oloBorder, oloTitle, oloRightCoor, oloBottomCoor, oloShortVolTitle});
    parts.MinuteVcl1 = chart;
}

// Gives both K-line charts the same period, line type, display mode and margins; whatever differs
// between them is set afterwards in makeKLineCharts. The name must be plain Latin-1 text, as it is
// read through QLatin1String.
TKLineVcl* makeKLineChart(TChartParts& parts, const char* name)
{
    auto* chart = new TKLineVcl(parts.expnl1);
    chart->setObjectName(QLatin1String(name));
    chart->Data.SetPeriod(hpDay);
    chart->Data.SetKLineType(ktCandle);
    chart->Data.SetKLineDisplayMode(kdmKVT);
    // Side 2 has no margin here, while the minute chart keeps 60 on it.
    const int margins[] = {60, 20, 0, 22};
    for (int side = 0; side < 4; ++side)
        chart->Data.SetMargin(side, margins[side]);
    return chart;
}

// The two charts start alike except that KLineOne alone gets SetAutoQuan and KLineTwo is hidden.
// The zoom factor is set on both, so that a change to one should be matched on the other.
void makeKLineCharts(TChartParts& parts)
{
    parts.KLineOne = makeKLineChart(parts, "KLineOne");
    parts.KLineOne->Data.SetAutoQuan(true);
    parts.KLineTwo = makeKLineChart(parts, "KLineTwo");
    parts.KLineTwo->setVisible(false);
    parts.KLineOne->Data.View.SetZoomFactor(12);
    parts.KLineTwo->Data.View.SetZoomFactor(12);

    auto* tech = new TTechVcl(parts.expnl1);
    tech->setObjectName(QStringLiteral("TechVcl1"));
    tech->SetTechName(QStringLiteral("MACD"));
    tech->MarginLeft = 59;
    parts.TechVcl1 = tech;
}

TL1Vcl* makePricePanel(TChartParts& parts, const char* name, int cellCount)
{
    auto* panel = new TL1Vcl(parts.expnl1);
    panel->setObjectName(QLatin1String(name));
    panel->SetCellCount(cellCount);
    return panel;
}

// L1VclLOne is the one price panel not hidden here. The cell count is what separates the level-1
// panels from L2Vcl1 at creation.
void makePricePanels(TChartParts& parts)
{
    parts.L1VclLOne = makePricePanel(parts, "L1VclLOne", TL1Vcl::L1CellCount);
    parts.L1VclLTwo = makePricePanel(parts, "L1VclLTwo", TL1Vcl::L1CellCount);
    parts.L1VclLTwo->SetTopLined(true);
    parts.L1VclLTwo->setVisible(false);
    parts.L2Vcl1 = makePricePanel(parts, "L2Vcl1", TL1Vcl::L2CellCount);
    parts.L2Vcl1->SetIsCurL2Form(true);
    parts.L2Vcl1->setVisible(false);
}

// FSGridRelationBid and FPanelRelaInfo are children of the information strip, so Qt clips them to
// it and they stay out of sight while its height is 0. That is why they need no setVisible(false)
// of their own.
void makeGrids(TChartParts& parts, QWidget& infoStrip)
{
    parts.FSGridIndustIdx = new GraphKit::TSGridIndustIdx(parts.expnl1);
    parts.FSGridIndustIdx->setObjectName(QStringLiteral("FSGridIndustIdx"));

    parts.FSGridIndustBid = new GraphKit::TSGridRelationBid(parts.expnl1);
    parts.FSGridIndustBid->setObjectName(QStringLiteral("FSGridIndustBid"));
    parts.FSGridIndustBid->SetDataOnly(true);
    parts.FSGridIndustBid->setVisible(false);

    parts.FSGridRelationBid = new GraphKit::TSGridRelationBid(&infoStrip);
    parts.FSGridRelationBid->setObjectName(QStringLiteral("FSGridRelationBid"));
    parts.FSGridRelationBid->SetDataOnly(false);

    parts.FPanelRelaInfo = new GraphKit::TPanelRelaInfo(&infoStrip);
    parts.FPanelRelaInfo->setObjectName(QStringLiteral("FPanelRelaInfo"));

    parts.FStringgridL2Bot = new GraphKit::TStringgridL2Bot(parts.expnl1);
    parts.FStringgridL2Bot->setObjectName(QStringLiteral("FStringgridL2Bot"));
    parts.FStringgridL2Bot->setVisible(false);
}

void makeTabStrips(TChartParts& parts)
{
    parts.FCompositeTabs = new GraphKit::TCompositeTabs(parts.expnl1);
    parts.FCompositeTabs->setObjectName(QStringLiteral("FCompositeTabs"));
    parts.FCompositeTabs->setVisible(false);

    parts.FTechIndexTabs = new GraphKit::TTechIndexTabs(parts.expnl1);
    parts.FTechIndexTabs->setObjectName(QStringLiteral("FTechIndexTabs"));
    parts.FTechIndexTabs->SetAutoScroll(true);
    parts.FTechIndexTabs->setVisible(false);
}

}  // namespace

// The window must outlive every use of the returned record, since the pointers end with it.
TChartParts MakeChartParts(QWidget& window)
{
    TChartParts parts;
    parts.Panel1 = new QWidget(&window);
    parts.Panel1->setObjectName(QStringLiteral("Panel1"));
    parts.expnl1 = new TExPanel(parts.Panel1);
    parts.expnl1->setObjectName(QStringLiteral("expnl1"));
    parts.expnl1->setFrameShape(QFrame::NoFrame);

    // The information strip: closed (height 0) until the user opens it.
    parts.panInfoForm = new QWidget(parts.expnl1);
    parts.panInfoForm->setObjectName(QStringLiteral("panInfoForm"));
    // Qt gives a new child widget a default size that isn't zero. Other code takes height 0 to
    // mean closed, so without this resize the strip would count as open from the start.
    parts.panInfoForm->resize(0, 0);

    makeMinuteChart(parts);
    makeKLineCharts(parts);
    makePricePanels(parts);
    makeGrids(parts, *parts.panInfoForm);
    makeTabStrips(parts);

    parts.zorkyprs1 = new TZorKeyPress(&window);
    // The key handler hangs on the window itself, not on expnl1, and stays inactive until other
    // code turns it on.
    parts.zorkyprs1->SetActive(false);
    return parts;
}

}  // namespace IntradayChartL2
