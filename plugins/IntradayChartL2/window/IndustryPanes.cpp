/*
 * Feeds the industry index grid from the quote store and loads the members of a chosen industry
 * into a second grid. A double click makes an industry the current security, while a check box
 * adds it to or removes it from the intraday chart's overlays. The overlay state isn't stored
 * here: it is read from the chart's slots each time, both to decide on a click and to tell the
 * grid which boxes are ticked. The member codes last loaded are kept for requests.
 */
#include "IntradayChartL2/window/IndustryPanes.h"

#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/parts/RelatedSecuritiesWindow.h"
#include "IntradayChartL2/parts/RelatedTypeLists.h"
#include "IntradayChartL2/window/RelatedSecurities.h"

#include "GraphKit/listgrids/IndustryBoards.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "classlib/ClientDataSet.h"

#include <utility>
#include <vector>

namespace IntradayChartL2 {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

constexpr int MostOverlays = 5;
constexpr int IndustryCodeChars = 6;
constexpr int DockedByUser = 1;  // GHideTradeAnaly
const QString OverlayPage = QStringLiteral("多股多日");
const QString IndustryBoard = QStringLiteral("905");
const QString IndustryListFile = QStringLiteral("IndustryList.Dat");

void ShowZorMessageBox(const QString& text, const QString& caption)
{
    ZorPlugInterface::ZorMessageBox::Zor_MessageBox(text, caption, 0, 128);
}

}  // namespace

// Rates are scaled to percent: a ChangeRate of 0.0123 becomes "1.23", and an UpSpeed of 150 is
// divided to "1.50". The code text must stay the first cell, because FOnIndustIndexCheckedChanged
// cuts the code from the start of the line.
QString IndustryIndexLine(const QuoteStore::TIndustryIndex& industry, const QString& codeText)
{
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    const QStringList cells{codeText,
                            fixed(industry.NowValue, 4),
                            fixed(industry.DeltaPercent, 4),
                            fixed(double(industry.ChangeRate) * 100, 2),
                            fixed(double(industry.UpSpeed) / 100, 2),
                            fixed(industry.AvePrice, 2),
                            fixed(double(industry.MarketRatio) * 100, 2),
                            fixed(industry.PE, 2),
                            QStringLiteral("%1/%2").arg(industry.UpNum).arg(industry.DownNum)};
    return cells.join(u'\t');
}

// Decides without side effects. With no overlays and current code A, ticking B yields "A,B", since
// the current code must head the list; with A and B overlaid, clicking B again yields "A". A sixth
// code is refused.
TOverlayCheck CheckIndustryOverlay(const QStringList& overlaid, const QString& code, const QString& currentCode)
{
    using TAction = TOverlayCheck::TAction;
    if (!overlaid.contains(code)) {
        if (overlaid.isEmpty() && code == currentCode)
            return {};
        if (overlaid.size() >= MostOverlays)
            return {TAction::RefuseTooMany, {}};
        const QString shown = overlaid.isEmpty() ? currentCode : overlaid.join(u',');
        return {TAction::Overlay, shown + u',' + code};
    }
    // The current code can't be taken out of the overlays; the default result is Refuse.
    if (code == currentCode)
        return {};
    QStringList remaining = overlaid;
    remaining.removeAll(code);
    if (remaining.isEmpty())
        return {TAction::RemoveAll, {}};
    return {TAction::Overlay, remaining.join(u',')};
}

// Without a message box of the caller's, the platform's own is used, so messageBox_ can be called
// without a test. The other three arguments are kept as references and must outlive this object.
TIndustryPanes::TIndustryPanes(TChartParts& parts, IRelatedSecuritiesWindow& window, TRelatedTypeLists& typeLists,
                               TMessageBox messageBox)
    : parts_(parts), window_(window), typeLists_(typeLists),
      messageBox_(messageBox ? std::move(messageBox) : TMessageBox(ShowZorMessageBox))
{
}

// ---- the industry index grid ----

void TIndustryPanes::RefreshIndustIdxData()
{
    // Without a list from the store the grid keeps its present lines.
    if (const auto industries = QuoteStore::QuoteStore5->IndustrySortItems())
        ShowIndustries(*industries);
}

// The first industry shown is highlighted with its members.
void TIndustryPanes::ShowIndustries(const QuoteStore::TIndustryIndexes& industries)
{
    QStringList lines;
    for (const QuoteStore::TIndustryIndex& industry : industries) {
        const QString codeText = CodeNumServices->GetCodeCNum(industry.CodeNum);
        // An industry whose number has no code text gets no line.
        if (!codeText.isEmpty())
            lines << IndustryIndexLine(industry, codeText);
    }
    GraphKit::TSGridIndustIdx& grid = *parts_.FSGridIndustIdx;
    grid.SetData(lines);
    // An industry already active stays chosen when the list is refreshed; only a grid without one
    // gets the first.
    if (industries.empty() || !grid.ActiveCode().isEmpty())
        return;
    const QString first = CodeNumServices->GetCodeCNum(industries.front().CodeNum);
    grid.SetActiveCode(first);
    showMembers(first);
}

void TIndustryPanes::showMembers(const QString& industryCode)
{
    // The member list has to reach the quote store before the refresh reads the grid data back;
    // the timer then takes over the quote requests.
    GetInductIndexRela(industryCode);
    RefreshIndustIdxDetailData();
    window_.StartTimer(TWindowTimer::TmrIndustIdxRelaBid);
    window_.RunTimer(TWindowTimer::TmrIndustIdxRelaBid);
}

void TIndustryPanes::GetInductIndexRela(const QString& industryCode)
{
    const QString blockCode = typeLists_.BlockCodeOf(industryCode);
    // Either early return comes before the grid is cleared, so the former members and industCodes_
    // stay as they were.
    if (blockCode.isEmpty())
        return;
    QString codes = GraphKit::BoardCodeList(CodeNumServices->GetBoardData(IndustryBoard, blockCode, IndustryListFile));
    if (codes.isEmpty())
        return;
    parts_.FSGridIndustBid->ClearData(false, true);
    std::vector<int> codeNums;
    CodeHelpers::GetGridCodeNumList(codes, codeNums);
    // The store gets the parsed numbers, while industCodes_ keeps the text form, so both describe
    // the same members.
    QuoteStore::QuoteStore5->SetInduGridCodeNumList(codeNums);
    industCodes_ = codes;
}

void TIndustryPanes::RefreshIndustIdxDetailData()
{
    parts_.FSGridIndustBid->SetFBidInfos(RltBidInfosOf(QuoteStore::QuoteStore5->InduMakeGridData()));
}

// ---- events ----

// The industry becomes the current security, on the intraday page while the
// chart shows overlays, else on the page in front.
void TIndustryPanes::FOnIndustIndexDblClick(const QString& industryCode)
{
    window_.SetIndustDblClicked(true);
    CodeNumServices->SetCurCodeNum(industryCode);
    const bool kLineInFront = AddressServices->GetCurAddressName() == KLinePageName;
    // The K-line page is kept only without overlays; from any page other than K-line the intraday
    // page is entered too.
    const QString page = overlaidCodes().isEmpty() && kLineInFront ? KLinePageName : IntradayPageName;
    AddressServices->EnterAddressByName(page, industryCode);
    showMembers(industryCode);
}

void TIndustryPanes::FOnIndustIndexCheckedChanged(int row, bool& refused)
{
    const GraphKit::TMatrixList& lines = *parts_.FSGridIndustIdx->GetData();
    // The row is checked against the present lines, as it indexes them below; a row outside them
    // leaves refused untouched.
    if (row < 0 || row >= lines.Count())
        return;
    // Takes six characters as the code, so "881001", a tab and "1234.5000" gives "881001"; a
    // shorter code would carry the tab and digits along and match no overlay.
    const QString code = lines.Get(row).left(IndustryCodeChars);
    const TOverlayCheck check = CheckIndustryOverlay(overlaidCodes(), code, CodeNumServices->GetCurCodeNum());
    switch (check.action) {
    case TOverlayCheck::TAction::Refuse:
        refused = true;
        break;
    case TOverlayCheck::TAction::RefuseTooMany:
        refused = true;
        messageBox_(QStringLiteral("最多只能叠加5只股票"), QStringLiteral("提示信息"));
        break;
    case TOverlayCheck::TAction::Overlay:
        window_.SetDelMultStockEnabled(true);
        AddressServices->EnterAddressByName(OverlayPage, check.codes);
        break;
    case TOverlayCheck::TAction::RemoveAll:
        window_.N43Click();
        break;
    }
}

void TIndustryPanes::IndustGetStrProcOk(const QString& code, bool& checked) const
{
    // Ticks follow the chart's slots, so a box shows what is really overlaid and not what was last
    // clicked.
    checked = overlaidCodes().contains(code);
}

void TIndustryPanes::FOnIndustBidDockClicked()
{
    GraphKit::GHideTradeAnaly = DockedByUser;
    parts_.FSGridIndustBid->hide();
    parts_.FSGridIndustIdx->hide();
    parts_.FTechIndexTabs->SetDocked(true);
    parts_.FCompositeTabs->DockClicked = true;
    // Comes last so that the layout is worked out with the grids hidden and both tab strips marked
    // as docked.
    window_.Panel1Resize();
}

// The codes in the intraday chart's overlay slots, each once.
QStringList TIndustryPanes::overlaidCodes() const
{
    const ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    QStringList codes;
    // MaxMultStock is itself a valid slot, hence the inclusive bound. Leaving out empty slots and
    // repeats lets the limit of five count distinct codes.
    for (int slot = 0; slot <= chart.MaxMultStock; ++slot) {
        const QString code = chart.GetMultStock(slot);
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

}  // namespace IntradayChartL2
