// The information strip below the charts and the window's file downloads.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/dialogs/InfoRelaDetailDlg.h"
#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"
#include "IntradayChartL2/theme/ChartTheme.h"
#include "IntradayChartL2/window/InfoDownloads.h"
#include "IntradayChartL2/window/InfoStrip.h"
#include "IntradayChartL2/window/LinkageFiles.h"
#include "IntradayChartL2/window/detail/WindowFaces.h"

#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

using ZorPlugInterface::CodeNumServices;

// Builds the information strip and the downloads that feed it, and serves the strip's questions
// about the current code and theme. The strip is made first because the first download callback
// uses it. A download is started with a server path, and its bytes come back through one of three
// guarded callbacks: the first fills the strip, the other two the indicator pane. Some queries can
// be answered before the strip or the theme exists, while the click and download methods need
// wireInfoStrip to have run.
void TIntradayChartL2WL::wireInfoStrip()
{
    infoStrip_ = std::make_unique<TInfoStrip>(parts_, themeForm_, faces_->InfoStrip);
    infoDownloads_ = std::make_unique<TInfoDownloads>(
        detail::FormGuarded("RelaInfoRecv",
                            [this](const QString& file, const QByteArray& bytes) { infoStrip_->RelaInfoRecv(file, bytes); }),
        detail::FormGuarded("ConfIndexRecv",
                            [this](const QString&, const QByteArray& bytes) { ConfIndexRecv(*parts_.TechVcl1, bytes); }),
        detail::FormGuarded("OutRemarkRecv",
                            [this](const QString&, const QByteArray& bytes) { OutRemarkRecv(*parts_.TechVcl1, bytes); }));
    watch(parts_.panInfoForm);
}

int TIntradayChartL2WL::GetInfoFormCtrlTag() const
{
    // Gives 0 until wireInfoStrip has made the strip, so the theme may ask early.
    return infoStrip_ ? infoStrip_->InfoFormCtrlTag() : 0;
}

// Nothing known while no data centre serves codes.
TInfoCodeFacts TIntradayChartL2WL::CurrentCodeFacts() const
{
    if (!CodeNumServices)
        return {};
    // Read once, so that all the facts describe the same code even if the current one changes
    // later.
    const QString code = CodeNumServices->GetCurCodeNum();
    TInfoCodeFacts facts;
    facts.Code = code;
    facts.Name = CodeNumServices->GetCodeName(code);
    facts.Index = CodeNumServices->IsIndex(code);
    facts.Bond = CodeNumServices->IsBond(code);
    facts.Warrant = CodeNumServices->IsWarrant(code);
    facts.Fund = CodeNumServices->IsFund(code);
    // One mark for both kinds of share: either an A or a B share sets it.
    facts.ABShare = CodeNumServices->IsAStock(code) || CodeNumServices->IsBStock(code);
    facts.Shanghai = CodeNumServices->IsSh(code);
    facts.Shenzhen = CodeNumServices->IsSz(code);
    return facts;
}

QString TIntradayChartL2WL::ReadMemIniStr(const QString& key, const QString& def) const
{
    // Falls back to the caller's default until the theme object exists.
    return theme_ ? theme_->ReadMemIniStr(key, def) : def;
}

void TIntradayChartL2WL::UpdateImgInfoFormCtrl(int index)
{
    theme_->UpdateImgInfoFormCtrl(index);
}

void TIntradayChartL2WL::StopIndustRelationTimer()
{
    notices_->Timers.TmrIndustRelation.stop();
}

void TIntradayChartL2WL::ShowInfoRelaDetail(const TInfoRelaDetail& detail)
{
    // Stored before the dialog opens, so the window already has the latest detail while exec is
    // still running.
    lastInfoRelaDetail_ = detail;
    // Lives on the stack: each call starts with a new dialog, which is destroyed when the method
    // returns.
    TfmInfoRelaDetail dialog;
    dialog.SetCurCaption(detail.Caption);
    dialog.SetCurTitle(detail.Title);
    dialog.SetCurSource(detail.Source);
    dialog.SetCurDate(detail.Date);
    // A detail without a server file leaves the dialog's file name unset, and the dialog still
    // opens with its caption, title, source and date.
    if (!detail.ServerFile.isEmpty())
        dialog.SetFileName(detail.ServerFile);
    // Blocks until the dialog is closed, though timers and other events of the window still run
    // meanwhile.
    dialog.exec();
}

void TIntradayChartL2WL::lblOpenInfoFormClick()
{
    infoStrip_->lblOpenInfoFormClick();
}

void TIntradayChartL2WL::imgInfoFormCtrlClick()
{
    infoStrip_->imgInfoFormCtrlClick();
}

void TIntradayChartL2WL::CheckRefreshStockInfo()
{
    // A refresh asked for before the strip is made is skipped, not kept for later.
    if (infoStrip_)
        infoStrip_->CheckRefreshStockInfo();
}

void TIntradayChartL2WL::FPanelRelaInfoCaptionUp()
{
    // The strip works out the value and the panel only receives it, so the rule has one place.
    parts_.FPanelRelaInfo->SetCaptionUp(infoStrip_->FPanelRelaInfoCaptionUp());
}

void TIntradayChartL2WL::StartRelaInfoDownload(const QString& serverPath)
{
    // Only starts the download; the file reaches the strip's RelaInfoRecv when its bytes are
    // there.
    infoDownloads_->StartRelaInfo(serverPath);
}

void TIntradayChartL2WL::StartConfIndexDownload(const QString& serverPath)
{
    // Its bytes go to ConfIndexRecv with the indicator pane, not to the strip.
    infoDownloads_->StartConfIndex(serverPath);
}

void TIntradayChartL2WL::StartOutRemarkDownload(const QString& serverPath)
{
    infoDownloads_->StartOutRemark(serverPath);
}

}  // namespace IntradayChartL2
