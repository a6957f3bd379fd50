/*
 * Keeps the indicator pane in step with the K-line chart above it. InitData and UpdateData copy
 * the chart's view into the pane, then Compute runs the calculation engine and leaves the values
 * in the pane and the markers in both pane and chart. InitData also sets the security, the mark
 * type and the level-2 flag, which UpdateData relies on without setting them, so InitData has to
 * come first. UpdateData in turn is the one that loads the engine with the chart's period and
 * bars.
 */
#include "IntradayChartL2/states/TechControl.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinegraph/KLineNames.h"
#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit/techengine/TechEngineFactory.h"
#include "GraphKit/techparam/ChartParamSet.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <array>

namespace IntradayChartL2 {

namespace {

// Slots of MultTechValue: the three DD lines fill 0 to 2, the holding pair only 0 and 1. A longer
// line group needs a higher count, since both callers of Compute resize to this value first.
constexpr int MultiLineCount = 3;

const QString MajorHolding = QStringLiteral("主力持仓");
const QString RetailLine = QStringLiteral("散户线");
const std::array<QString, 3> DDLines{QStringLiteral("DDX"), QStringLiteral("DDY"), QStringLiteral("DDZ")};
const QString DDEDecision = QStringLiteral("DDE＋决策");

bool IsMajorRetail(const QString& name)
{
    return name == MajorHolding || name == RetailLine;
}

// DDEDecision belongs to the group although it is not in DDLines: showing it brings in the three
// lines, while its own values come from the ordinary calculation in Compute.
bool IsDDLine(const QString& name)
{
    return name == DDLines[0] || name == DDLines[1] || name == DDLines[2] || name == DDEDecision;
}

// Lines that already hold more than one line whose first has more than one value.
bool HoldsLines(const ZorControl::TTechValue& lines)
{
    // The count is tested first because front() on an empty container is undefined. Two lines
    // whose first has one value give false; two lines whose first has two give true.
    return lines.size() > 1 && lines.front().size() > 1;
}

}  // namespace

TTechControl::TTechControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context),
      engine_(GraphKit::TTechEngineFactory::CreateStaticTechEngine())
{
}

TTechControl::~TTechControl() = default;

const GraphKit::ITechParamSource& TTechControl::TechParams() const
{
    return context_.TechParamStore();
}

GraphKit::ITechCalcEngine& TTechControl::Engine()
{
    // Done on first use and once per state object, so another parameter store put into the context
    // later would not reach the engine through here.
    if (!engineHasParams_) {
        engine_->SetTechParam(&TechParams());
        engineHasParams_ = true;
    }
    return *engine_;
}

// Zoom, candle widths, offset and the visible range must equal the chart's, or the pane's bars
// would not stand under the candles they belong to. KLineLen and KLineDrawNum are not part of this
// copy; both callers set them after Compute.
void TTechControl::CopyView(ZorControl::TTechVcl& pane, const ZorControl::TKLineVcl& chart) const
{
    const ZorControl::TKLineView& view = chart.Data.View;
    pane.ZoomFactor = view.GetZoomFactor();
    pane.CandleWidth = view.CandleWidth;
    pane.CandleHalf = view.CandleHalf;
    pane.BarSpacing8 = view.BarSpacing8;
    pane.MoveOffset = view.MoveOffset;
    pane.RecDate = chart.Data.RecDate;
    pane.ViewStartPos = view.ViewStartPos;
    pane.ViewEndPos = view.ViewEndPos;
    pane.ViewStartDate = std::uint32_t(chart.Data.GetViewStartDate());
    pane.ViewEndDate = std::uint32_t(chart.Data.GetViewEndDate());
}

void TTechControl::ComputeMultiLine(ZorControl::TTechVcl& pane)
{
    const QString name = pane.GetTechName();
    const auto calc = [&](int index, const QString& line) {
        ZorControl::TTechValue values;
        Engine().Calc(line, values);
        pane.SetMultTechValue(index, std::move(values));
    };
    // The whole group is computed whichever of its names is shown, each line in a fixed slot:
    // RetailLine goes to slot 1 even when it is the pane's own indicator. Other names leave the
    // slots as they are.
    if (IsMajorRetail(name)) {
        calc(0, MajorHolding);
        calc(1, RetailLine);
    } else if (IsDDLine(name)) {
        for (int i = 0; i < int(DDLines.size()); ++i)
            calc(i, DDLines[i]);
    }
}

// The two early exits leave the pane's values and the markers of pane and chart untouched, so the
// earlier ones stay. The multi-line values may already have been renewed by then.
bool TTechControl::Compute(ZorControl::TTechVcl& pane, ZorControl::TKLineVcl& chart)
{
    const QString name = pane.GetTechName();
    const bool multiLine = IsMajorRetail(name) || IsDDLine(name);
    const bool dayChart = pane.Period == ZorControl::hpDay;
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    // Without a minute-graph module this is false, and the multi-line values are not computed.
    const bool exchangeCode = module && (module->GetIsSHCode(0) || module->GetIsSZCode(0));
    if (exchangeCode && dayChart)
        ComputeMultiLine(pane);

    // A level-2 indicator needs the flag that InitData took from the module; a multi-line one,
    // next, needs a day chart.
    if (GraphKit::IsL2TechName(name) && !pane.IsNOWL2)
        return false;
    if (multiLine && !dayChart)
        return false;
    Engine().Calc(name, pane.TechValue);
    // The markers are derived from the values just calculated, so Calc has to run before this.
    Engine().CalcMarkers(name, pane.TechValue, pane.TechMarkerData);
    chart.TechMarkerData = pane.TechMarkerData;
    return true;
}

void TTechControl::InitData()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    ZorControl::TKLineVcl& chart = *context_.Parts.KLineOne;
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    pane.MarkType = chart.Data.MarkType;
    pane.SetCodeNum(chart.GetCodeNum());
    CopyView(pane, chart);
    pane.IsNOWL2 = module && module->GetIsLevle2(0);
    pane.SetShowRectDate(true);
    // The slots must exist before Compute, which stores the lines by index.
    pane.MultTechValue.resize(MultiLineCount);
    if (Compute(pane, chart))
        pane.SetTechParamName(GraphKit::ChartParamSet(TechParams().GetParamSet()));

    pane.Period = chart.Data.GetPeriod();
    pane.CursorX = chart.Cursor.CursorX;
    pane.SetCursorPos(chart.Cursor.CursorPos);
    // The pane is given the adjusted bars whenever the chart uses an adjustment method, and the
    // plain ones for quanNone.
    pane.SetHisData(chart.Data.GetUseQuanMethod() == ZorControl::quanNone ? chart.Data.HisData
                                                                          : chart.Data.QuanHisData);
    pane.KLineLen = chart.Data.View.KLineLen;
    pane.KLineDrawNum = chart.Data.View.KLineDrawNum;
}

void TTechControl::UpdateData()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    ZorControl::TKLineVcl& chart = *context_.Parts.KLineOne;
    CopyView(pane, chart);
    // The engine needs the new period and bars before Compute, or the indicator would be
    // calculated over the previous ones.
    Engine().SetPeriod(THistoryPeriod(chart.Data.GetPeriod()));
    Engine().SetData(chart.Data.HisData);
    pane.MultTechValue.resize(MultiLineCount);
    Compute(pane, chart);

    pane.KLineLen = chart.Data.View.KLineLen;
    pane.KLineDrawNum = chart.Data.View.KLineDrawNum;
    pane.Period = chart.Data.GetPeriod();
    pane.SetHisData(chart.Data.HisData);
    // These two indicators are refreshed only while the pane lacks usable lines for them, so
    // repeated updates do not ask again once the lines are there.
    if (pane.GetTechName() == QStringLiteral("ICI") && !HoldsLines(pane.ICITechValue))
        pane.RefreshICIData();
    else if (pane.GetTechName() == QStringLiteral("联动系数") && !HoldsLines(pane.WWLDTechValue))
        pane.RefreshWWLDData();
}

// Hands over the name only; this method and NextTech do not call Compute themselves.
void TTechControl::PriorTech()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    pane.SetTechName(TechParams().GetPrevTech(pane.GetTechName()));
}

void TTechControl::NextTech()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    pane.SetTechName(TechParams().GetNextTech(pane.GetTechName()));
}

}  // namespace IntradayChartL2
