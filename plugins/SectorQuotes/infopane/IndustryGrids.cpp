/*
 * Drives two linked grids, each fed by its own subscription. Start finds the index of the
 * security's industry in the industry list and subscribes the industry sort; its arrival fills the
 * index grid and selects that index, which turns it into a member list and subscribes the members'
 * quotes for the second grid. The notices only tell that data has come, so the handlers fetch the
 * items from TInfoPaneCentres. secuCode_ and relaBidCodeIndu_ carry the choice from one step to
 * the next. The industry list must be loaded before Start can find an industry.
 */
#include "SectorQuotes/infopane/IndustryGrids.h"

#include "SectorQuotes/infopane/InfoPane.h"
#include "SectorQuotes/infopane/InfoPaneCentres.h"
#include "SectorQuotes/infopane/InfoRows.h"
#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/sectorgrids/SectorGridsCP.h"

#include "GraphKit/listgrids/IndustryBoards.h"
#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorControl/general/qplfile/ContextThread.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

namespace SectorQuotes {

namespace {

const QString IndustryGridsSort = QStringLiteral("103|900|905|1|27|2");
const QString IndustryGridsListFile = QStringLiteral("KTLV\\XWZX\\行业经济\\NewHYList.Dat");
constexpr int IndustryGridsMembersNotice = 2;
constexpr int IndustryGridsColumnWidth = 68;
constexpr int IndustryGridsBarColumn = 20;

}  // namespace

TInfoIndustryGrids::TInfoIndustryGrids(TInfoPaneHost& host, std::shared_ptr<TInfoPaneCentres> centres,
                                       QWidget& parent)
    : FSGridIndustIdx(new TSGridIndustIdxCP(&parent))
    , FSGridBlockStock(new TSGridBlockStockCP(&parent))
    , host_(host)
    , centres_(std::move(centres))
    , parent_(parent)
    , Notice_IndustrySort(std::make_unique<ZorControl::TAsynDownDataNoticeRole>())
    , Notice_BlockCode(std::make_unique<ZorControl::TAsynDownDataNoticeRole>())
    , DownFileRole(std::make_unique<TSectorFileRole>(
          TSectorFileRoleSettings{.ComponentName = QStringLiteral("DownFileRole"), .IsStream = false}))
{
    // The grids are children of parent, which deletes them; this class only keeps plain pointers
    // to them.
    FSGridIndustIdx->SetDefaultColWidth(IndustryGridsColumnWidth);
    FSGridIndustIdx->setHideCheckBook(true);
    FSGridIndustIdx->SetColWidths(2, IndustryGridsBarColumn);
    FSGridIndustIdx->SetOnClickRow([this](const QString& code) { FOnIndustIndexDblClick(code); });
    FSGridIndustIdx->SetOnDblClickRow(FOnBlockDblClick);
    FSGridBlockStock->SetOnDblClickRow(FOnBlockDblClick);
    FSGridIndustIdx->hide();
    FSGridBlockStock->hide();
    Notice_IndustrySort->SetChangeKey(ZorCommandKey::CKINDUSTRYSORT);
    Notice_IndustrySort->SetOnDataChange([this](QObject*, qint32) { Notice_IndustrySortDataChange(); });
    Notice_BlockCode->SetChangeKey(ZorCommandKey::CKGridData);
    // The value is passed on here because the handler tells the members' notice by it; the sort
    // handler needs none.
    Notice_BlockCode->SetOnDataChange([this](QObject*, qint32 value) { Notice_BlockCodeDataChange(value); });
    // The file thread hands the file to the main thread, where the list lives.
    DownFileRole->SetOnReciveAFile(ZorControl::FileEventOn(
        ZorControl::TContextThread(parent),
        [this](const QString&, const QString& local, auto) { DownFileRoleReciveAFile(local); }));
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
TInfoIndustryGrids::~TInfoIndustryGrids() = default;

bool TInfoIndustryGrids::IndustrySortNoticeActive() const { return Notice_IndustrySort->GetActive(); }
bool TInfoIndustryGrids::BlockCodeNoticeActive() const { return Notice_BlockCode->GetActive(); }

void TInfoIndustryGrids::GetHyList()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return;
    const std::optional<QString> file = classlib::safeJoin(paths->GetSysWorkDataPath(), IndustryGridsListFile);
    if (!file)
        return;
    // The local copy is read at once, so Start has a list to search while the download is still on
    // its way.
    DownFileRoleReciveAFile(*file);
    DownFileRole->SendCommand(IndustryGridsListFile, *file, 0, 0);
}

void TInfoIndustryGrids::DownFileRoleReciveAFile(const QString& localFile)
{
    if (std::optional<std::vector<THyInfo>> industries = ReadHyList(localFile))
        hyList_ = std::move(*industries);
}

// The last industry of the list with the security's board gives the index.
void TInfoIndustryGrids::Start(const QString& code)
{
    const QString board = centres_->IndustryBoardName(code.toInt());
    for (const THyInfo& industry : hyList_)
        if (industry.IndustryCode == board)
            secuCode_ = industry.HYSecuCode;
    // The notice is switched on before the request goes out, so that the answer finds it
    // listening.
    Notice_IndustrySort->SetActive(true);
    centres_->SendIndustrySort(IndustryGridsSort);
}

void TInfoIndustryGrids::Stop()
{
    // Each notice goes off before its grid is emptied, so that a late arrival does not fill the
    // grid again.
    Notice_BlockCode->SetActive(false);
    centres_->UnsubBlockType();
    FSGridBlockStock->SetData({});
    Notice_IndustrySort->SetActive(false);
    centres_->UnsubIndustrySort();
    FSGridIndustIdx->SetData({});
}

void TInfoIndustryGrids::Notice_IndustrySortDataChange()
{
    if (host_.CodeListIsEmpty())
        return;
    const QuoteStore::TIndustryIndexes items = centres_->IndustrySortItems();
    QStringList rows;
    // The codes are compared as decimal text without leading zeros, so HYSecuCode must be written
    // that way to match.
    for (const QuoteStore::TIndustryIndex& item : items)
        if (QString::number(item.CodeNum) == secuCode_)
            rows << IndustryIndexRow(item, InfoRowCodeOf(item.CodeNum));
    FSGridIndustIdx->SetData(rows);
    // Without items the grid has just been emptied, and there is no index to select.
    if (items.empty())
        return;
    FSGridIndustIdx->SetActiveCode(secuCode_);
    // Does what a click on the row would do, so the members are subscribed without the user
    // choosing the industry.
    FOnIndustIndexDblClick(secuCode_);
}

void TInfoIndustryGrids::GetInductIndexRela(const QString& aHYCodeNum)
{
    if (!industIdxList_)
        industIdxList_ = centres_->IndustryBlockCodes();
    const auto found = industIdxList_->constFind(aHYCodeNum);
    if (found == industIdxList_->constEnd())
        return;
    const QString members = GraphKit::BoardCodeList(centres_->IndustryBoardMembers(*found));
    if (members.isEmpty())
        return;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return;
    QStringList entries;
    for (const QString& member : members.split(u',')) {
        const int codeNum = member.toInt();
        // An entry is the market type followed directly by the code text: type 1 and code 600000
        // give 1600000.
        entries << QString::number(codes->GetMarketType(codeNum)) + codes->IntCodeNumToStr(codeNum);
    }
    // Assigned only when the whole list is built, so the early returns above cannot leave half a
    // list.
    relaBidCodeIndu_ = entries.join(u',');
}

void TInfoIndustryGrids::FOnIndustIndexDblClick(const QString& code)
{
    GetInductIndexRela(code);
    Notice_BlockCode->SetActive(true);
    centres_->SendDataList(relaBidCodeIndu_);
}

void TInfoIndustryGrids::Notice_BlockCodeDataChange(int value)
{
    // isVisibleTo asks whether the grid would show if the pane did, so a hidden tab stops the
    // update but a hidden window around the pane does not.
    if (!FSGridBlockStock->isVisibleTo(&parent_) || value != IndustryGridsMembersNotice)
        return;
    QStringList rows;
    for (const TStockGridDataItem& item : centres_->BlockTypeGridData())
        rows << MemberStockRow(item, InfoRowCodeOf(item.CodeNum), centres_->TurnoverRate(item.CodeNum));
    FSGridBlockStock->SetData(rows);
}

void TInfoIndustryGrids::FOnBlockDblClick(const QString& code)
{
    // The current security is set before the page is opened. The two services are looked up apart,
    // so one can be absent without stopping the other.
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        codes->SetCurCodeNum(code);
    if (const auto address = ZorPlugInterface::AddressServices.get())
        address->EnterAddressByName(QStringLiteral("分时走势"), code);
}

}  // namespace SectorQuotes
