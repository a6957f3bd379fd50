/*
 * Finds the securities related to the current one and feeds them to the window's grids and price
 * panels. NavigateCurStock sorts the code by kind and fills the group menu from the type lists;
 * the chosen group's codes go to the quote store, whose rows RefreshIndustRelatData turns into
 * grid entries while TmrIndustRelation is used to keep them current. ResetRelaRect works apart
 * from that, from a table of code relations, and fills the panels' lists. relationCodes_ holds the
 * codes of the shown group and also tells whether a group was found.
 */
#include "IntradayChartL2/window/RelatedSecurities.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/parts/RelatedSecuritiesWindow.h"
#include "IntradayChartL2/parts/RelatedTypeLists.h"
#include "IntradayChartL2/window/RelaInfoFiles.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Gbk.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace IntradayChartL2 {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

constexpr int RelatedCodeColumn = 0;
constexpr int RelatedNameColumn = 1;
constexpr int RelatedMarketColumn = 2;
constexpr int RelatedPreCloseColumn = 3;
constexpr int RelatedPriceColumn = 5;
constexpr int RelatedChangeColumn = 7;
constexpr int RelatedCodeChars = 7;
constexpr int RelatedNameBytes = 15;
constexpr double SignedOffset = 99999;
constexpr double PlainValueBelow = -90000;

const QString SectorPage = QStringLiteral("分类报价");
const QString SectorParamPrefix = QStringLiteral("板块,");

double NumberOr0(const QString& text)
{
    // Empty or malformed text counts as zero, so one bad cell does not spoil the row.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// The market types whose related codes the price panels offer.
bool HasRelatedCodes(int marketType)
{
    return (marketType >= 0 && marketType <= 6) || marketType == 8 || (marketType >= 10 && marketType <= 15) ||
           marketType == 18 || marketType == 30 || marketType == 31 || marketType == 33 ||
           (marketType >= 50 && marketType <= 54);
}

// The fields of the code relation rows that hold a security of the market
// type, the second one searched when the first finds nothing.
QStringList RelationFieldsOf(int marketType)
{
    // Some types accepted by HasRelatedCodes, such as 2, 3 and 50, have no field here.
    // relatedCodesOf then returns an empty list without searching the table.
    switch (marketType) {
    case 0: case 10:
        return {QStringLiteral("ACodeNum")};
    case 1: case 11:
        return {QStringLiteral("BCodeNum")};
    case 4: case 5: case 7: case 14: case 15: case 17:
        return {QStringLiteral("KzzCodeNum"), QStringLiteral("QyzCodeNum")};
    case 8: case 18:
        return {QStringLiteral("RGuCodeNum"), QStringLiteral("RGouCodeNum")};
    case 30: case 31: case 33:
        return {QStringLiteral("HCodeNum")};
    default:
        return {};
    }
}

const QStringList& RelatedFieldsInOrder()
{
    static const QStringList fields{QStringLiteral("ACodeNum"),    QStringLiteral("BCODENUM"),
                                    QStringLiteral("KZZCODENUM"),  QStringLiteral("QYZCODENUM"),
                                    QStringLiteral("RGOUCODENUM"), QStringLiteral("RGUCODENUM")};
    return fields;
}

// Moves the table to the first row whose field holds the code; a warrant
// field may hold several codes separated by commas.
bool LocateCode(classlib::ClientDataSet& table, const QString& field, const QString& code)
{
    // A table without the field counts as not found, which lets the caller go on to its next
    // field.
    if (table.fieldIndex(field) < 0)
        return false;
    for (table.first(); !table.eof(); table.next()) {
        // The added commas give the first and last codes a separator on both sides: "12,34" is
        // searched as ",12,34,". On success the table stays on this row, and relatedCodesOf reads
        // its fields from there.
        if (TypeLineHoldsCode(u',' + table.fieldByName(field).asString() + u',', code))
            return true;
    }
    return false;
}

bool AHSupported()
{
    // Only the exact text "1" switches the support on; a missing parameter service counts as off.
    const auto params = ZorPlugInterface::ParamServices.get();
    return params && params->GetParamValue(QStringLiteral("功能"), QStringLiteral("支持A+H")) == u"1";
}

}  // namespace

GraphKit::TRltBidInfo RltBidInfoOfLine(const QuoteStore::TGridLine& line)
{
    // A line with too few columns yields empty texts, and so zeros for the numbers, instead of an
    // index out of range.
    const auto column = [&line](int index) { return std::size_t(index) < line.size() ? line[index] : QString(); };
    GraphKit::TRltBidInfo info;
    info.Code = column(RelatedCodeColumn).left(RelatedCodeChars);
    // The limit is counted in GBK bytes, not characters: 15 bytes hold seven two-byte characters
    // and one single-byte one.
    info.Name = classlib::fromGbk(classlib::truncateGbk(classlib::toGbk(column(RelatedNameColumn)), RelatedNameBytes));
    info.MarketType = static_cast<std::int8_t>(column(RelatedMarketColumn).toInt());
    info.Price = float(NumberOr0(column(RelatedPriceColumn)));
    info.PreClose = float(NumberOr0(column(RelatedPreCloseColumn)));
    const double change = NumberOr0(column(RelatedChangeColumn));
    // The change may arrive plain or shifted up by 99999. A plain 2.5 gives -99996.5, which is
    // below -90000, so it is kept; a shifted 100001.5 gives 2.5, which is taken. A shifted fall
    // works too: 99989 gives -10. Plain values therefore have to stay below 9999.
    info.ChangeRate = float(change - SignedOffset < PlainValueBelow ? change : change - SignedOffset);
    return info;
}

GraphKit::TRltBidInfos RltBidInfosOf(const QuoteStore::TRawGridData& rows)
{
    GraphKit::TRltBidInfos infos;
    infos.reserve(rows.Line.size());
    for (const QuoteStore::TGridLine& line : rows.Line)
        infos.push_back(RltBidInfoOfLine(line));
    return infos;
}

TRelatedSecurities::TRelatedSecurities(TChartParts& parts, GraphKit::TMinuteGraphDM& dm,
                                       IRelatedSecuritiesWindow& window, TRelatedTypeLists& typeLists)
    : parts_(parts), dm_(dm), window_(window), typeLists_(typeLists)
{
}

// ---- the group menu ----

void TRelatedSecurities::NavigateCurStock()
{
    const auto codes = CodeNumServices.get();
    const QString current = codes->GetCurCodeNum();
    // Only navigateOther gets this A code, so an H code is looked up in the industries and
    // concepts of its A share. The other branches work with the current code itself.
    const QString lookedUp = codes->IsAHCode(current) ? codes->GetACodeFromHCode(current) : current;
    // Has to be empty before the branches run, because navigateOther reads it afterwards to see
    // whether an industry was chosen.
    relationCodes_.clear();
    if (codes->IsIndex(current) || codes->IsInternationalIndex(current) || codes->IsHIndexCode(current)) {
        if (typeLists_.List(rmtIndex).size() < 2)
            return clearGroups();
        navigateIndex(current);
    } else if (codes->IsFund(current)) {
        navigateFund(current);
    } else if (codes->IsWarrant(current)) {
        navigateWarrant(current);
    } else if (codes->IsBond(current)) {
        if (typeLists_.List(rmtBond).size() < 2)
            return clearGroups();
        navigateBond(current);
    } else if (!navigateOther(lookedUp)) {
        return clearGroups();
    }
    // choose() starts this timer, so a newly shown group is served at once. A timer still active
    // from an earlier code passes the test as well.
    if (window_.TimerActive(TWindowTimer::TmrIndustRelation))
        window_.RunTimer(TWindowTimer::TmrIndustRelation);
}

void TRelatedSecurities::navigateIndex(const QString& code)
{
    const bool shanghai = CodeNumServices->IsSh(code);
    // An index of neither exchange adds no group to the menu.
    if (shanghai || CodeNumServices->IsSz(code))
        navigateExchanges(typeLists_.List(rmtIndex), !shanghai, {QStringLiteral("上证指数"), QStringLiteral("深证指数")});
}

// Line 0 holds the Shanghai group, line 1 the Shenzhen one; the code's own
// exchange is shown. The codes of a bond line follow its name, as in every
// other list.
void TRelatedSecurities::navigateExchanges(const QStringList& lines, bool shenzhenFirst,
                                           const std::array<QString, 2>& captions)
{
    const int first = shenzhenFirst ? 1 : 0;
    choose(captions[first], TypeLineCodes(lines[first]));
    add(captions[1 - first], TypeLineCodes(lines[1 - first]));
}

// Every fund family holding the fund; the first is shown.
void TRelatedSecurities::navigateFund(const QString& code)
{
    // Stopped up front so that a fund found in no family does not keep the previous group's timer
    // going; choose() starts it again.
    window_.StopTimer(TWindowTimer::TmrIndustRelation);
    bool first = true;
    for (const QString& line : typeLists_.List(rmtFund)) {
        if (!TypeLineHoldsCode(line, code))
            continue;
        if (first)
            choose(TypeLineName(line), TypeLineCodes(line));
        else
            add(TypeLineName(line), TypeLineCodes(line));
        first = false;
    }
}

// The warrants of the family, and the underlying stock's group; the
// underlying search starts at the second line.
void TRelatedSecurities::navigateWarrant(const QString& code)
{
    const QStringList& warrants = typeLists_.List(rmtWarrant);
    const auto holdsCode = [&code](const QString& line) { return TypeLineHoldsCode(line, code); };
    const auto family = std::ranges::find_if(warrants, holdsCode);
    if (family != warrants.end())
        choose(QStringLiteral("权证"), TypeLineCodes(*family));
    const QStringList& underlyings = typeLists_.List(rmtUnderlying);
    // The minimum keeps the start within an empty list. These lines are matched by name, which is
    // the warrant's code, and their codes form the group.
    const auto underlying = std::find_if(underlyings.begin() + std::min<qsizetype>(1, underlyings.size()),
                                         underlyings.end(),
                                         [&](const QString& line) { return TypeLineName(line) == code; });
    if (underlying != underlyings.end())
        add(QStringLiteral("正股"), TypeLineCodes(*underlying));
}

void TRelatedSecurities::navigateBond(const QString& code)
{
    // A bond that is not a Shenzhen one is treated as Shanghai, so unlike an index it gets both
    // groups in every case.
    navigateExchanges(typeLists_.List(rmtBond), CodeNumServices->IsSz(code),
                      {QStringLiteral("上证债券"), QStringLiteral("深证债券")});
}

// The code's first industry, then every concept holding it; false when no
// industry holds it.
bool TRelatedSecurities::navigateOther(const QString& code)
{
    const QStringList& industries = typeLists_.List(rmtIndustry);
    const auto industry =
        std::ranges::find_if(industries, [&](const QString& line) { return TypeLineHoldsCode(line, code); });
    if (industry != industries.end())
        choose(TypeLineName(*industry), TypeLineCodes(*industry));
    // Filled by choose() through useCodes. An industry whose codes come out empty there counts as
    // not found too, and the caller then clears the groups.
    if (relationCodes_.isEmpty())
        return false;
    for (const QString& line : typeLists_.List(rmtConcept)) {
        if (TypeLineHoldsCode(line, code))
            add(TypeLineName(line), TypeLineCodes(line));
    }
    return true;
}

void TRelatedSecurities::choose(const QString& caption, const QString& codes)
{
    parts_.FSGridRelationBid->AddMenuItem(caption, codes, true);
    // The codes are in place before the timer starts, so its first run already concerns the new
    // group.
    useCodes(codes);
    window_.StartTimer(TWindowTimer::TmrIndustRelation);
}

void TRelatedSecurities::add(const QString& caption, const QString& codes)
{
    parts_.FSGridRelationBid->AddMenuItem(caption, codes, false);
}

// The quote store keeps the codes' rows; the grid's requests name them.
void TRelatedSecurities::useCodes(const QString& codes)
{
    // A working copy, since codes is constant; relationCodes_ keeps the text as GetGridCodeNumList
    // leaves it.
    QString requestCodes = codes;
    std::vector<int> codeNums;
    CodeHelpers::GetGridCodeNumList(requestCodes, codeNums);
    QuoteStore::QuoteStore5->SetGridCodeNumList(codeNums);
    relationCodes_ = requestCodes;
}

void TRelatedSecurities::clearGroups()
{
    parts_.FSGridRelationBid->ClearData(true, false);
}

void TRelatedSecurities::FOnBidMenuItemClick(const QString& codes)
{
    parts_.FSGridRelationBid->ClearData(false, true);
    useCodes(codes);
    // Shows the rows the store can give for the new codes now, without waiting for the timer.
    // useCodes has to come first, or the store would still hold the previous group's codes.
    RefreshIndustRelatData();
    window_.StartTimer(TWindowTimer::TmrIndustRelation);
}

void TRelatedSecurities::FOnBidMoreClick(QObject* sender)
{
    const auto* item = qobject_cast<const QAction*>(sender);
    // The menu caption becomes the page's parameter: "银行" opens the sector page with "板块,银行". A
    // sender that is no action is ignored.
    if (item)
        AddressServices->EnterAddressByName(SectorPage, SectorParamPrefix + item->text());
}

// ---- quotes ----

void TRelatedSecurities::RefreshIndustRelatData()
{
    parts_.FSGridRelationBid->SetFBidInfos(RltBidInfosOf(QuoteStore::QuoteStore5->MakeGridData()));
}

// The rise speeds of the shown quote grids: a stock's here, an industry member's there.
void TRelatedSecurities::RefreshIndustDetRelaUpRate()
{
    if (GraphKit::TSGridRelationBid& related = *parts_.FSGridRelationBid; !related.isHidden()) {
        related.UpdateUpSpeed();
        related.update();
    }
    if (GraphKit::TSGridRelationBid& members = *parts_.FSGridIndustBid; !members.isHidden()) {
        members.UpdateUpSpeed2();
        members.update();
    }
}

// ---- price panels ----

void TRelatedSecurities::RefreshPreName()
{
    const QString preName = dm_.GetPreName(0);
    parts_.L1VclLOne->SetPreName(preName);
    parts_.L2Vcl1->SetPreName(preName);
    // The second panel belongs to the second chart, whose code has index 1 and matters only with
    // several K-line charts.
    if (window_.IsMultKLine())
        parts_.L1VclLTwo->SetPreName(dm_.GetPreName(1));
}

void TRelatedSecurities::ResetRelaRect()
{
    const int codeNum = dm_.GetCodeNum(0);
    // Done before the market type is tested, so the panel in use loses the previous code's list
    // and gets the right H flag even for a type without related codes.
    if (ZorControl::TPricePanRela* current = window_.GetCurPricePanel().PricePanRela) {
        current->SetRelaList({});
        current->SetIsHCode(CodeNumServices->IsAHCode(codeNum));
    }
    if (!HasRelatedCodes(CodeNumServices->GetMarketType(codeNum)))
        return;
    ZorControl::TPricePanRela* levelOne = parts_.L1VclLOne->PricePanRela;
    ZorControl::TPricePanRela* levelTwo = parts_.L2Vcl1->PricePanRela;
    if (!levelOne || !levelTwo)
        return;
    // Both panels are emptied before the search, so the early return below leaves no old codes.
    // Both then get the same list, whichever is shown.
    levelOne->SetRelaList({});
    levelTwo->SetRelaList({});
    const QStringList related = relatedCodesOf(codeNum);
    if (related.isEmpty())
        return;
    levelOne->SetRelaList(related);
    levelTwo->SetRelaList(related);
}

// The A, B, convertible bond, rights, warrant and H codes of the company of a
// code, each known by name and other than the code.
QStringList TRelatedSecurities::relatedCodesOf(int codeNum)
{
    const auto codes = CodeNumServices.get();
    const QString code = QString::number(codeNum);
    classlib::ClientDataSet& table = codeList();
    const QStringList fields = RelationFieldsOf(codes->GetMarketType(codeNum));
    // The search has a side effect: it stops at the first field that finds the code and leaves the
    // table on that row for value() below. For market type 4 QyzCodeNum is tried only after
    // KzzCodeNum has failed.
    if (std::ranges::none_of(fields, [&](const QString& field) { return LocateCode(table, field, code); }))
        return {};
    QStringList values;
    const auto value = [&table](const QString& field) {
        return table.fieldIndex(field) < 0 ? QString() : table.fieldByName(field).asString();
    };
    const QString hCode = value(QStringLiteral("HCodeNum"));
    // An H code that forms an A+H pair is left out unless that support is switched on. It stands
    // first in the result.
    if (!codes->IsAHCode(hCode) || AHSupported())
        values << hCode;
    for (const QString& field : RelatedFieldsInOrder())
        values << value(field);
    QStringList related;
    for (const QString& candidate : values) {
        // Fields that are absent or blank arrive as empty texts and drop out here, as do the code
        // itself and codes without a name.
        if (!candidate.isEmpty() && !codes->GetCodeName(candidate).isEmpty() && candidate != code)
            related << candidate;
    }
    return related;
}

classlib::ClientDataSet& TRelatedSecurities::codeList()
{
    // Loaded on first use and kept. An empty table is built anew on each call, so a list that was
    // not available earlier is picked up later; references to the old table end with that.
    if (!codeList_ || codeList_->isEmpty()) {
        codeList_.emplace();
        const QByteArray packet = CodeNumServices->GetAllCodeNumFromList();
        if (!packet.isEmpty())
            codeList_->loadFromPacket(packet);
    }
    return *codeList_;
}

// ---- related information ----

QString TRelatedSecurities::ReqRelaInfo(const QString& key)
{
    const QString code = CodeNumServices->GetCurCodeNum();
    const TRelaInfoRequest request{GraphKit::RelaInfoKindOf(code), CodeNumServices->GetCodeCNum(code), key};
    const QString path = RelaInfoServerPath(request);
    // No path means nothing to request, and the remembered code is cleared so that it does not
    // name an earlier security.
    if (path.isEmpty()) {
        relaInfoCode_.clear();
        return path;
    }
    // Only a request without a key resets the panel, and not for an index. It gets one empty line,
    // not an empty list, in place of the previous items.
    if (key.isEmpty() && request.kind != TRelaInfoRequest::TKind::Index && parts_.FPanelRelaInfo)
        parts_.FPanelRelaInfo->SetData(std::make_shared<const QStringList>(QStringList{QString()}));
    relaInfoCode_ = code;
    return path;
}

}  // namespace IntradayChartL2
