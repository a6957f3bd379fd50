// The industry and related-quote panes.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/IndustryPanes.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/RelatedSecurities.h"

namespace IntradayChartL2 {

// Passes the industry and related-quote calls to the objects that hold those panes' data. Related
// securities and their request codes are with related_, the industry index and its codes with
// industry_. Nothing is stored here, so both must have been made before any of these calls.
void TIntradayChartL2WL::NavigateCurStock() { related_->NavigateCurStock(); }
void TIntradayChartL2WL::ResetRelaRect() { related_->ResetRelaRect(); }
void TIntradayChartL2WL::RefreshIndustRelatData() { related_->RefreshIndustRelatData(); }
void TIntradayChartL2WL::RefreshPreName() { related_->RefreshPreName(); }
QString TIntradayChartL2WL::GetRelationCodes() { return related_->FRelationCodes(); }
QString TIntradayChartL2WL::FRelaInfoCode() const { return related_->FRelaInfoCode(); }

void TIntradayChartL2WL::ReqRelaInfo(const QString& id, QString& serverPath)
{
    // Turns the returned path into the output parameter that the information strip's face expects.
    serverPath = related_->ReqRelaInfo(id);
}

void TIntradayChartL2WL::GetInductIndexRela(const QString& codeNum) { industry_->GetInductIndexRela(codeNum); }
void TIntradayChartL2WL::RefreshIndustIdxData() { industry_->RefreshIndustIdxData(); }
void TIntradayChartL2WL::RefreshIndustIdxDetailData() { industry_->RefreshIndustIdxDetailData(); }
QString TIntradayChartL2WL::GetIndustCodes() { return industry_->FIndustCodes(); }

// Belongs to related_, although the industry refreshes around it go to industry_.
void TIntradayChartL2WL::RefreshIndustDetRelaUpRate() { related_->RefreshIndustDetRelaUpRate(); }

// Dereferences the current panel, so one must be set; CurPricePanel gives the same panel as a
// pointer.
ZorControl::TL1Vcl& TIntradayChartL2WL::GetCurPricePanel() { return *panels_->GetCurPricePanel(); }
// Kept by the code change as its skip-locate mark, not by the window.
void TIntradayChartL2WL::SetIndustDblClicked(bool value) { codeChange_->SetSkipLocate(value); }

// Nothing starts the industry-index timer, so there is nothing to stop.
void TIntradayChartL2WL::StopTmrIndustIdx() {}

}  // namespace IntradayChartL2
