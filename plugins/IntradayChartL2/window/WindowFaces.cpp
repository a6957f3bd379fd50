/*
 * Lets the window's parts call back into it through small face classes, each with just the calls
 * its part needs. A face keeps no state here: it passes the call to window_ with the same
 * arguments and returns the window's answer. Conditions and side effects therefore belong to the
 * window's methods, and a change there reaches each face that forwards to them. The window holds
 * the faces in faces_ and hands out the K-shape one itself.
 */
#include "IntradayChartL2/window/detail/WindowFaces.h"

#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include <utility>

namespace IntradayChartL2 {

TCodeMarket TLayoutFace::CurrentCodeMarket() const { return window_.CurrentCodeMarket(); }
bool TLayoutFace::CurrentCodeIsIndex() const { return window_.CurrentCodeIsIndex(); }
// A const face does not make the window behind it const, so as_const is needed to pick the const
// overload.
bool TLayoutFace::IsMultKLine() const { return std::as_const(window_).IsMultKLine(); }
GraphKit::TGraphDisplayType TLayoutFace::GetDisplayType() const { return std::as_const(window_).GetDisplayType(); }
void TLayoutFace::ChangKLineType() { window_.ChangKLineType(); }
void TLayoutFace::DoVisibleChanged() { window_.DoVisibleChanged(); }

void TThemeFace::CheckRefreshStockInfo() { window_.CheckRefreshStockInfo(); }
int TThemeFace::GetInfoFormCtrlTag() const { return window_.GetInfoFormCtrlTag(); }
void TThemeFace::SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background,
                                      ZorControl::TColor border)
{
    window_.SetDrawLineToolTheme(images, background, border);
}

// The caller shares ownership, so the stock data it holds stay alive even if the window moves on
// to another code.
std::shared_ptr<L2QuoteStore::TL2StockData> TLevel2PanesFace::CurrentL2Stock() { return window_.CurrentL2Stock(); }
L2QuoteStore::TL2LeaveOrderItemsArray TLevel2PanesFace::LeaveOrderList() { return window_.LeaveOrderList(); }
TCodeMarket TLevel2PanesFace::CurrentCodeMarket() const { return window_.CurrentCodeMarket(); }
INoticeRightState& TLevel2PanesFace::GetRightControlState() { return window_.GetRightControlState(); }
void TLevel2PanesFace::UnsubscribeCommand(const QString& stream) { window_.UnsubscribeCommand(stream); }
void TLevel2PanesFace::RequestL2NowDataEx() { window_.RequestL2NowDataEx(); }

// Here the display type is a plain int, while the layout face gives it as the enum.
int TIntradayOverlaysFace::GetDisplayType() { return window_.GetDisplayType(); }
void TIntradayOverlaysFace::UpdateData() { window_.UpdateData(); }
void TIntradayOverlaysFace::ReqMultStock() { window_.ReqMultStock(); }
void TIntradayOverlaysFace::MinuteMultStock() { window_.MinuteMultStock(); }
void TIntradayOverlaysFace::ChangeToMinuteDisplay(int codeNum) { window_.ChangeToMinuteDisplay(codeNum); }
void TIntradayOverlaysFace::SetDelMultStockEnabled(bool value) { window_.SetDelMultStockEnabled(value); }
int TIntradayOverlaysFace::Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon)
{
    return window_.Zor_MessageBox(text, caption, buttons, icon);
}

void TRelatedSecuritiesFace::StartTimer(TWindowTimer timer) { window_.StartTimer(timer); }
void TRelatedSecuritiesFace::StopTimer(TWindowTimer timer) { window_.StopTimer(timer); }
void TRelatedSecuritiesFace::RunTimer(TWindowTimer timer) { window_.RunTimer(timer); }
bool TRelatedSecuritiesFace::TimerActive(TWindowTimer timer) { return window_.TimerActive(timer); }
bool TRelatedSecuritiesFace::IsMultKLine() const { return std::as_const(window_).IsMultKLine(); }
void TRelatedSecuritiesFace::Panel1Resize() { window_.Panel1Resize(); }
// The window dereferences the current panel's pointer to give this reference, so a current price
// panel must exist before the call.
ZorControl::TL1Vcl& TRelatedSecuritiesFace::GetCurPricePanel() { return window_.GetCurPricePanel(); }
void TRelatedSecuritiesFace::SetDelMultStockEnabled(bool value) { window_.SetDelMultStockEnabled(value); }
void TRelatedSecuritiesFace::N43Click() { window_.N43Click(); }
// The window passes the value on to the code change as SetSkipLocate, so the mark is not kept by
// the pane that sets it.
void TRelatedSecuritiesFace::SetIndustDblClicked(bool value) { window_.SetIndustDblClicked(value); }

bool TStateFace::L2RefreshFlag() const { return window_.L2RefreshFlag(); }
int TStateFace::FPriorRightTab() const { return window_.FPriorRightTab(); }
int TStateFace::FPriorBotTab() const { return window_.FPriorBotTab(); }
void TStateFace::tmrCKOREDERSTATL2Timer() { window_.tmrCKOREDERSTATL2Timer(); }
void TStateFace::SendShortLineCommand(bool subscribe) { window_.SendShortLineCommand(subscribe); }
const TChartPictures& TStateFace::Pictures() const { return window_.Pictures(); }
void TStateFace::SetAccuracyThree() { window_.SetAccuracyThree(); }
// The window's method is empty, so the call changes nothing.
void TStateFace::StopTmrIndustIdx() { window_.StopTmrIndustIdx(); }
int TStateFace::LastChangedCode() const { return window_.LastChangedCode(); }

// While there are no code services the window answers with default facts, so an empty Code has to
// be expected.
TInfoCodeFacts TInfoStripFace::CurrentCodeFacts() const { return window_.CurrentCodeFacts(); }
bool TInfoStripFace::IsKLineDisplay() const { return window_.IsKLineDisplay(); }
bool TInfoStripFace::IsMultKLine() const { return std::as_const(window_).IsMultKLine(); }
// Gives def as long as the window has no theme object, as well as whatever the theme itself
// answers with it.
QString TInfoStripFace::ReadMemIniStr(const QString& key, const QString& def) const
{
    return window_.ReadMemIniStr(key, def);
}
// serverPath is an output: the window overwrites it with the answer of the related securities,
// whatever it held before.
void TInfoStripFace::ReqRelaInfo(const QString& id, QString& serverPath) { window_.ReqRelaInfo(id, serverPath); }
QString TInfoStripFace::GetRelaInfoCode() const { return window_.GetRelaInfoCode(); }
// The bytes do not come back from this call; the window's download object hands them to the
// strip's RelaInfoRecv.
void TInfoStripFace::StartRelaInfoDownload(const QString& serverPath) { window_.StartRelaInfoDownload(serverPath); }
void TInfoStripFace::NavigateCurStock() { window_.NavigateCurStock(); }
void TInfoStripFace::Panel1Resize() { window_.Panel1Resize(); }
// Stops the one timer TmrIndustRelation among the window's notice timers; the others run on.
void TInfoStripFace::StopIndustRelationTimer() { window_.StopIndustRelationTimer(); }
void TInfoStripFace::UpdateImgInfoFormCtrl(int index) { window_.UpdateImgInfoFormCtrl(index); }
// The window runs a modal dialog, so the call returns only once the user has closed it, and events
// go on being handled meanwhile.
void TInfoStripFace::ShowInfoRelaDetail(const TInfoRelaDetail& detail) { window_.ShowInfoRelaDetail(detail); }

ZorControl::TKLineVcl& TKShapeFace::KLineOne() { return window_.KLineOne(); }
ZorControl::TTechVcl& TKShapeFace::TechVcl1() { return window_.TechVcl1(); }
void TKShapeFace::UpdateIndicatorData() { window_.UpdateIndicatorData(); }
void TKShapeFace::SetNoQuanChecked(bool checked) { window_.SetNoQuanChecked(checked); }
void TKShapeFace::SelectMacdTab() { window_.SelectMacdTab(); }
// Hides the data window of the first K-line chart only; those of the second chart and of the
// intraday chart stay as they are.
void TKShapeFace::HideFlyWin() { window_.HideFlyWin(); }
// The result may hold no value, so the caller has to test it before reading.
std::optional<TQuanData> TKShapeFace::StockQuan(int codeNum) { return window_.StockQuan(codeNum); }
void TKShapeFace::MakeCodeCurrent(int codeNum) { window_.MakeCodeCurrent(codeNum); }
void TKShapeFace::EnterKLinePage() { window_.EnterKLinePage(); }
TStockShape TKShapeFace::ShapeOf(int codeNum) { return window_.ShapeOf(codeNum); }

// The reference points into faces_ and must not be used after the window has gone.
IKShapeWindow& TIntradayChartL2WL::KShapeFace() { return faces_->KShape; }

}  // namespace IntradayChartL2
