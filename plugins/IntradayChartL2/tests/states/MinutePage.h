#pragma once

// The intraday state over a small data centre: the chart and the panels it
// drives made offscreen, the window and the requests faked, slot 0 of the
// chart data module holding the security the test shows.

#include "StateFakes.h"

#include "IntradayChartL2/states/MinuteControl.h"

#include "MinuteSeries.h"
#include "PastDaysFolder.h"
#include "DataCentreFixture.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <memory>

namespace statetest {

using graphkittest::Composite;
using graphkittest::PingAn;
using graphkittest::Pufa;

inline constexpr int PageAddress = 7;

// A panel's row count as the request log writes it.
inline QString Rows(const ZorControl::TL1Vcl& panel)
{
    return QString::number(panel.GetRowCount());
}

using TNow = graphkittest::TQuote;

struct MinutePage : CentreFixture {
    explicit MinutePage(bool withLevel2 = false) : data(withLevel2)
    {
        parts.MinuteVcl1 = &chart;
        parts.L2Vcl1 = &l2Panel;
        parts.L1VclLOne = &l1Panel;
        parts.FTechIndexTabs = &tabs;
        parts.FStringgridL2Bot = &lowerGrid;
        MakeCentre();
        centre->PageAddressNo = PageAddress;
    }

    TMinuteControl& state() const { return *centre->GetMinuteControlState(); }

    // Slot 0 of the data module and the chart's code.
    void show(int codeNum, bool isIndex)
    {
        module->ChangCodeNum(QString::number(codeNum), 0);
        chart.SetCodeNum(QString::number(codeNum));
        chart.SetIsIndex(isIndex);
        chart.MarketType = module->GetMarkType(0);
    }

    void setStock(int codeNum, const TNow& quote) const { graphkittest::SetStockQuote(*data.store, codeNum, quote); }
    void setIndex(int codeNum, const TNow& quote) const { graphkittest::SetIndexQuote(*data.store, codeNum, quote); }

    graphkittest::DataCentre data;
    std::shared_ptr<GraphKit::TMinuteGraphDM> module = GraphKit::AcquireMinuteGraphDM();
    ZorControl::TMinuteVcl chart;
    ZorControl::TL1Vcl l2Panel;
    ZorControl::TL1Vcl l1Panel;
    GraphKit::TTechIndexTabs tabs;
    GraphKit::TStringgridL2Bot lowerGrid;
};

}  // namespace statetest
