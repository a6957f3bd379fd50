#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/ChartWindowParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/hintwindow/HintInstaller.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <QEvent>

#include <algorithm>

namespace IntradayChartL2 {

TIntradayChartL2WL* IntradayChartL2WL = nullptr;

TIntradayChartL2WL::TIntradayChartL2WL(QWidget* owner)
    : QWidget(owner), dataModule_(GraphKit::AcquireMinuteGraphDM()), parts_(MakeChartParts(*this))
{
    setWindowTitle(QStringLiteral("分时线"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setGeometry(20, 20, 1000, 700);

    GraphKit::GHideTradeAnaly = 2;
    hints_ = std::make_unique<GraphKit::TZorHintInstaller>([this](QWidget& control) { FOnZorShowHint(control); });
    GraphKit::THQDrawColor::SetPriceColor();
    watchVisibility();
}

TIntradayChartL2WL::~TIntradayChartL2WL() = default;

bool TIntradayChartL2WL::GetIsL2() const
{
    return (!parts_.L1VclLOne->isHidden() && parts_.L1VclLOne->GetIsL2()) || GetIsL2HQ();
}

bool TIntradayChartL2WL::GetIsL2HQ() const
{
    return !parts_.L2Vcl1->isHidden();
}

void TIntradayChartL2WL::DoVisibleChanged()
{
    auto& tabs = *parts_.FCompositeTabs;
    const bool infoStripOpen = parts_.panInfoForm->height() != 0;
    const auto lowerAreaShown = [this](bool isIndex) {
        return !(isIndex ? parts_.FSGridIndustIdx : static_cast<QWidget*>(parts_.FStringgridL2Bot))->isHidden();
    };
    tabs.DockState1 = lowerAreaShown(tabs.GetIsIndex());
    tabs.DockState2 = infoStripOpen;
    auto& minuteTabs = *parts_.FTechIndexTabs;
    minuteTabs.Dock1State = lowerAreaShown(minuteTabs.GetIsIndex()) ? 1 : 0;
    minuteTabs.Dock2State = infoStripOpen ? 1 : 0;
    tabs.update();
    minuteTabs.update();
}

void TIntradayChartL2WL::FOnZorShowHint(const QWidget& control) const
{
    const QWidget* mineStyled[] = {parts_.MinuteVcl1, parts_.L1VclLOne, parts_.L1VclLTwo,
                                   parts_.L2Vcl1,     parts_.KLineOne,  parts_.KLineTwo};
    if (std::find(std::begin(mineStyled), std::end(mineStyled), &control) != std::end(mineStyled))
        GraphKit::G_ZorHintWinType = GraphKit::hwtMine;
    else if (&control == parts_.FStringgridL2Bot)
        GraphKit::G_ZorHintWinType = GraphKit::hwtSaleBuy;
    else
        GraphKit::G_ZorHintWinType = GraphKit::hwtNormal;
}

// The window watches the show and hide events of the parts whose visibility the dock buttons follow.
void TIntradayChartL2WL::watchVisibility()
{
    for (QWidget* part : {static_cast<QWidget*>(parts_.FSGridIndustIdx), static_cast<QWidget*>(parts_.FStringgridL2Bot),
                          static_cast<QWidget*>(parts_.FSGridRelationBid), static_cast<QWidget*>(parts_.FTechIndexTabs),
                          static_cast<QWidget*>(parts_.FCompositeTabs)})
        part->installEventFilter(this);
}

bool TIntradayChartL2WL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        DoVisibleChanged();
    return QWidget::eventFilter(watched, event);
}

}  // namespace IntradayChartL2
