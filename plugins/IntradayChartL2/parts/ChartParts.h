#pragma once

// The parts of the chart window that its collaborators (the control centre and
// its states, the notice dispatch, the layout, the theme) work on. The window
// makes and owns them; this record only points at them, so that each
// collaborator can be built and tested over the few parts it needs, with the
// others left empty.

class QTimer;
class QWidget;

namespace ZorControl {
class TMinuteVcl;
class TKLineVcl;
class TTechVcl;
class TL1Vcl;
class TExPanel;
class TZorKeyPress;
class TPricePanRela;
class TPricePanHint;
}  // namespace ZorControl

namespace GraphKit {
class TStringgridL2Bot;
class TCompositeTabs;
class TTechIndexTabs;
class TSGridIndustIdx;
class TSGridRelationBid;
class TSGridScopeAggr;
class TPanelRelaInfo;
class TGraphMinuteBase;
}  // namespace GraphKit

namespace IntradayChartL2 {

struct TChartParts {
    // The page handed to the host and the panel every chart and grid sits on.
    QWidget* Panel1 = nullptr;
    ZorControl::TExPanel* expnl1 = nullptr;
    QWidget* panInfoForm = nullptr;  // information strip; height 0 when closed

    ZorControl::TMinuteVcl* MinuteVcl1 = nullptr;
    ZorControl::TKLineVcl* KLineOne = nullptr;
    ZorControl::TKLineVcl* KLineTwo = nullptr;  // second K-line chart of the combination
    ZorControl::TTechVcl* TechVcl1 = nullptr;

    ZorControl::TL1Vcl* L1VclLOne = nullptr;
    ZorControl::TL1Vcl* L1VclLTwo = nullptr;  // level-1 panel of the combination's second code
    ZorControl::TL1Vcl* L2Vcl1 = nullptr;

    GraphKit::TStringgridL2Bot* FStringgridL2Bot = nullptr;
    GraphKit::TCompositeTabs* FCompositeTabs = nullptr;
    GraphKit::TTechIndexTabs* FTechIndexTabs = nullptr;
    GraphKit::TSGridIndustIdx* FSGridIndustIdx = nullptr;
    GraphKit::TSGridRelationBid* FSGridIndustBid = nullptr;
    GraphKit::TSGridRelationBid* FSGridRelationBid = nullptr;
    GraphKit::TSGridScopeAggr* FSGridScopeAggr = nullptr;  // made on demand
    GraphKit::TPanelRelaInfo* FPanelRelaInfo = nullptr;

    GraphKit::TGraphMinuteBase* FL2MiniGraph = nullptr;
    GraphKit::TGraphMinuteBase* FL1MiniGraph = nullptr;
    GraphKit::TGraphMinuteBase* FL1TwoMiniGraph = nullptr;

    ZorControl::TZorKeyPress* zorkyprs1 = nullptr;
};

}  // namespace IntradayChartL2
