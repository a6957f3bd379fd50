/*
 * Builds the data module with its feeds and answers questions about securities from two lists, one
 * of index objects and one of all others. AddSecurity fills the lists with objects whose class
 * follows from the market type, and the getters for code, name, market type and figures find them
 * again through LookUp. The feeds are created with a reference to the store, so StopFeeds has to
 * silence them before members are destroyed. Code prefixes and the edition text are shared under
 * ModuleLock, while FieldOf reads figures under the quote object's own lock.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/ah/detail/AHFeed.h"
#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/feed/detail/DealFeed.h"
#include "QuoteStore/files/detail/SortData.h"
#include "QuoteStore/finance/detail/AccountFeed.h"
#include "QuoteStore/flowdetail/FlowDetailFeed.h"
#include "QuoteStore/fundsflow/detail/FundsFlowFeed.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/groups/detail/MyStockFeed.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/historyfeed/detail/HistoryFeed.h"
#include "QuoteStore/markets/detail/MultiMarketFeed.h"
#include "QuoteStore/minutes/detail/MinuteFeed.h"
#include "QuoteStore/minutes/detail/MultDayStore.h"
#include "QuoteStore/module/detail/CodeNumText.h"
#include "QuoteStore/module/detail/LocalQueries.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/rankings/detail/RankingFeed.h"
#include "QuoteStore/redgreen/detail/RedGreenFeed.h"
#include "QuoteStore/relations/detail/CodeRelaDM.h"
#include "QuoteStore/relations/detail/StockRelaFeed.h"
#include "QuoteStore/shapes/detail/ShapeSearchLists.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"
#include "QuoteStore/snapshots/detail/SnapshotRequests.h"
#include "QuoteStore/startup/detail/ModuleLife.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/CodeTypeCenter.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "classlib/ClientDataSet.h"

namespace QuoteStore {

std::atomic<bool> IsLevel2Power{false};
ZorPlugInterface::ServiceVariable<TQuoteStore> QuoteStore5;

namespace {

// The address whose right lets the charts show level-2 data.
constexpr int Level2AddressNo = 2026;

// A figure the feeds change, read under the object's lock; 0 without an object.
double FieldOf(const TBaseDataPtr& object, float TBaseData::*field)
{
    if (!object)
        return 0;
    std::lock_guard lock(object->ObjectLock());
    // The float is widened without rounding: 10.1F comes back as about 10.1000004, so callers
    // should not compare it for equality with a double such as 10.1.
    return (*object).*field;
}

}  // namespace

TQuoteStore::TQuoteStore() : TQuoteStore(std::make_shared<TStockData>(), std::make_shared<TIndexData>()) {}

// Members are built in the order the class declares them, not in the order of this list. A feed
// that receives another one, as ahFeed_ receives multDay_ and rankingFeed_ receives the roles of
// snapshotRequests_ and ahFeed_, must therefore stay declared after it. The feeds get a reference
// to a store that is still under construction, so their constructors must not rely on members
// declared later.
TQuoteStore::TQuoteStore(std::shared_ptr<TStockData> nilStock, std::shared_ptr<TIndexData> nilIndex)
    : nilStock_(std::move(nilStock)),
      nilIndex_(std::move(nilIndex)),
      typeCenter_(std::make_unique<ZorPlugInterface::TCodeTypeCenter>()),
      sortData_(std::make_unique<TAllSortData>()),
      life_(std::make_unique<TModuleLife>(*this)),
      handshake_(std::make_unique<THandshake>(*this)),
      snapshotFeed_(std::make_unique<TSnapshotFeed>(*this)),
      snapshotRequests_(std::make_unique<TSnapshotRequests>(*this, *snapshotFeed_)),
      multDay_(std::make_unique<TMultDayStore>(*this)),
      minuteFeed_(std::make_unique<TMinuteFeed>(*this)),
      ahFeed_(std::make_unique<TAHFeed>(*this, *multDay_)),
      dealFeed_(std::make_unique<TDealFeed>(*this)),
      accountFeed_(std::make_unique<TAccountFeed>(*this)),
      codeRelaDM_(std::make_unique<TCodeRelaDM>()),
      stockRelaFeed_(std::make_unique<TStockRelaFeed>(*this)),
      historyFeed_(std::make_unique<THistoryFeed>(*this, *multDay_)),
      multiMarketFeed_(std::make_unique<TMultiMarketFeed>(*this)),
      zjFlows_(std::make_unique<TFundsFlowStore>(ModuleLock)),
      zjFlowsFeed_(std::make_unique<TFundsFlowFeed>(*this)),
      flowDetailFeed_(
          std::make_unique<TFlowDetailFeed>(*this, [this](const QString& role) { UnsubscribeZjFlowsList(role); })),
      rankingFeed_(std::make_unique<TRankingFeed>(*this, snapshotRequests_->Roles(), ahFeed_->Roles())),
      redGreenFeed_(std::make_unique<TRedGreenFeed>(*this)),
      shapeSearchLists_(std::make_unique<TShapeSearchLists>()),
      myStockFeed_(std::make_unique<TMyStockFeed>(*this)),
      stockGroup_(std::make_unique<TStockGroup>(*this, *myStockFeed_))
{
    ReadCodePrefixes();
}

// A subclass part is already destroyed at this point, so this call comes too late for handlers
// that reach an overridden virtual. When the subclass has stopped the feeds itself, this is a
// second run, which StopEvents has to tolerate.
TQuoteStore::~TQuoteStore()
{
    StopFeeds();
}

// Call it without holding ModuleLock: a running handler that is waited for may need that lock, and
// both sides would then block. A new feed with events needs its own line here.
void TQuoteStore::StopFeeds()
{
    handshake_->StopEvents();
    snapshotRequests_->StopEvents();
    minuteFeed_->StopEvents();
    ahFeed_->StopEvents();
    dealFeed_->StopEvents();
    accountFeed_->StopEvents();
    stockRelaFeed_->StopEvents();
    historyFeed_->StopEvents();
    multiMarketFeed_->StopEvents();
    zjFlowsFeed_->StopEvents();
    flowDetailFeed_->StopEvents();
    rankingFeed_->StopEvents();
    redGreenFeed_->StopEvents();
    myStockFeed_->StopEvents();
}

void TQuoteStore::ReadCodePrefixes()
{
    auto rows = SelectRows(QStringLiteral("Select * From CodeNum2AndMarketList"));
    if (!rows)
        return;
    const int prefixColumn = rows->fieldIndex(QStringLiteral("CodeNum2Char"));
    const int labelColumn = rows->fieldIndex(QStringLiteral("MarketLabel"));
    // Without both columns the prefix table stays empty, and ChangeCodeCNumToCodeNum then returns
    // its input unchanged.
    if (prefixColumn < 0 || labelColumn < 0)
        return;
    std::lock_guard lock(ModuleLock);
    // Trimming matters because the look-up uses exactly the first two characters of a code: a
    // stored "60 " would not match "60". A repeated prefix keeps the label of its last row.
    for (; !rows->eof(); rows->next())
        codePrefixes_.insert(rows->field(prefixColumn).asString().trimmed(),
                             rows->field(labelColumn).asString().trimmed());
}

// Quote objects ------------------------------------------------------------

std::shared_ptr<TStockData> TQuoteStore::CreateStockDataObj(int marketType, int /*codeNum*/)
{
    // Tested first, so types 0 to 19 never reach the tests below. The index types 9 and 19 lie in
    // this range too, but AddSecurity sends index types to CreateIndexDataObj.
    if (marketType >= 0 && marketType <= 19)
        return std::make_shared<TNStockData>();
    // This is the virtual member, which a subclass can override; the H test below names the
    // namespace function and is fixed.
    if (IsAHCodeByType(marketType))
        return std::make_shared<TAHStockData>();
    if (QuoteStore::IsHCodeByType(marketType))
        return std::make_shared<THStockData>();
    return std::make_shared<TStockData>();
}

std::shared_ptr<TIndexData> TQuoteStore::CreateIndexDataObj(int /*marketType*/, int /*codeNum*/)
{
    return std::make_shared<TIndexData>();
}

bool TQuoteStore::AddSecurity(int marketType, int codeNum, const QString& codeCNum, const QString& codeName,
                              float prevClose, float last5AV, float circulation)
{
    if (codeNum == 0)
        return false;
    const bool isIndex = QuoteStore::IsIndexCodeByType(marketType);
    // Both factories are virtual, so a subclass can supply its own object classes and still use
    // the filling and listing below.
    const TBaseDataPtr object = isIndex ? TBaseDataPtr(CreateIndexDataObj(marketType, codeNum))
                                        : TBaseDataPtr(CreateStockDataObj(marketType, codeNum));
    // All fields are set before Add, because once the object is listed a look-up on another thread
    // can find it half filled.
    object->SetCodeNum(codeNum);
    object->CodeCNum = codeCNum;
    object->CodeName = codeName;
    object->SetMarketType(marketType);
    object->SetPrevClose(prevClose);
    object->Last5AV = last5AV;
    object->SetCirculation(circulation);
    // When the code number is already listed, the new object is dropped and the listed one keeps
    // its values.
    return (isIndex ? IndexList : StockList).Add(object);
}

// An object of another class counts as unknown, since the cast then gives nullptr. A caller that
// must tell an unknown code apart compares the result with NilStockData or uses LookUp.
std::shared_ptr<TStockData> TQuoteStore::GetStockData(int codeNum) const
{
    auto object = std::dynamic_pointer_cast<TStockData>(StockList.LookUp(codeNum));
    return object ? object : nilStock_;
}

std::shared_ptr<TIndexData> TQuoteStore::GetIndexData(int codeNum) const
{
    auto object = std::dynamic_pointer_cast<TIndexData>(IndexList.LookUp(codeNum));
    return object ? object : nilIndex_;
}

// Unlike GetStockData this can give nullptr, both for an unknown code and for a stock object of
// another class, so callers have to test the result. The H and AH forms below behave alike.
std::shared_ptr<TNStockData> TQuoteStore::GetNStockData(int codeNum) const
{
    return std::dynamic_pointer_cast<TNStockData>(StockList.LookUp(codeNum));
}

std::shared_ptr<THStockData> TQuoteStore::GetHStockData(int codeNum) const
{
    return std::dynamic_pointer_cast<THStockData>(StockList.LookUp(codeNum));
}

std::shared_ptr<TAHStockData> TQuoteStore::GetAHStockData(int codeNum) const
{
    return std::dynamic_pointer_cast<TAHStockData>(StockList.LookUp(codeNum));
}

// Should a code number stand in both lists, the index is the one returned.
TBaseDataPtr TQuoteStore::LookUp(const QString& codeNum) const
{
    if (auto index = IndexList.LookUp(codeNum))
        return index;
    return StockList.LookUp(codeNum);
}

TBaseDataPtr TQuoteStore::LookUp(int codeNum) const
{
    return LookUp(CodeNumText(codeNum));
}

// The market type is needed because short codes repeat between markets: 000001 is both the
// Shanghai composite index and a Shenzhen share.
TBaseDataPtr TQuoteStore::LookUp(const QString& marketType, const QString& codeCNum) const
{
    if (auto index = IndexList.LookUp(marketType, codeCNum))
        return index;
    return StockList.LookUp(marketType, codeCNum);
}

TBaseDataPtr TQuoteStore::LookUp(int marketType, int codeCNum) const
{
    if (auto index = IndexList.LookUp(marketType, codeCNum))
        return index;
    return StockList.LookUp(marketType, codeCNum);
}

TBaseDataPtr TQuoteStore::LookUpStock(const QString& codeNum) const
{
    return StockList.LookUp(codeNum);
}

TBaseDataPtr TQuoteStore::LookUpIndex(const QString& codeNum) const
{
    return IndexList.LookUp(codeNum);
}

// Finds out for itself which list the code belongs to, whereas the two methods below rely on the
// caller's isIndex.
void TQuoteStore::SetHisDataInfo(int codeNum, const THisDataInfoEX& info)
{
    if (IsIndex(codeNum))
        GetIndexData(codeNum)->SetHisDataInfo(info);
    else
        GetStockData(codeNum)->SetHisDataInfo(info);
}

// The flag picks the list and is not checked. With a wrong one the code is sought among the other
// kind, and if it is not found there the state of the shared empty object is returned.
void TQuoteStore::GetHisDataInfo(int codeNum, bool isIndex, THisDataInfoEX& info) const
{
    info = isIndex ? GetIndexData(codeNum)->GetHisDataInfo() : GetStockData(codeNum)->GetHisDataInfo();
}

// Const because the state lives in the quote object, not in the store. The function is passed down
// and run there, since a separate get and set would leave a gap in which another thread's change
// could be overwritten.
void TQuoteStore::ChangeHisDataInfo(int codeNum, bool isIndex,
                                    const std::function<void(THisDataInfoEX&)>& change) const
{
    if (isIndex)
        GetIndexData(codeNum)->ChangeHisDataInfo(change);
    else
        GetStockData(codeNum)->ChangeHisDataInfo(change);
}

// Hints ----------------------------------------------------------------------

void TQuoteStore::RegMineHintAddNo(int kind, int addressNo)
{
    // Keeps the low seven bits, so the index stays within 0 to 127 for every int: 130 shares slot
    // 2 with kind 2, and -1 uses slot 127.
    hintAddNos_[static_cast<std::size_t>(kind & 127)] = addressNo;
}

int TQuoteStore::MineHintAddNo(int kind) const
{
    // A kind that was never registered reads 0, the array's initial value.
    return hintAddNos_[static_cast<std::size_t>(kind & 127)];
}

void TQuoteStore::AddPriceMine(const std::vector<TPriceMineItem>& items)
{
    for (const auto& item : items) {
        if (item.CodeNum == 0)
            continue;
        // LookUp is used because it gives nullptr for an unknown code; GetStockData would put the
        // hint on the shared empty object.
        if (const auto object = LookUp(item.CodeNum))
            object->SetPriceMineHint(item.MineInfo);
    }
    // One notice covers the whole batch and is sent after the loop, when all hints are in place.
    // It goes out even when no item matched a security.
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(ZorCommandKey::CKPriceMine, 0);
}

// Market types -------------------------------------------------------------------

int TQuoteStore::ConvertQPLtoZORMarketType(int serverType)
{
    // The namespace qualifier is needed here and in the similar forwards below: the bare name
    // would find the member itself and recurse without end.
    return QuoteStore::ConvertQPLtoZORMarketType(serverType);
}

int TQuoteStore::ConvertZORtoQPLMarketType(int marketType)
{
    return QuoteStore::ConvertZORtoQPLMarketType(marketType);
}

// Editions and level 2 --------------------------------------------------------

TLevel2Rights TQuoteStore::Level2Rights() const
{
    return {IsLevel2Power.load(), sysMaker_.load()};
}

void TQuoteStore::SetSysMaker(int sysMaker)
{
    sysMaker_ = sysMaker;
    // The number is atomic and needs no lock, but its text is a QString that GetSysMakerStr copies
    // on other threads, so it is replaced under ModuleLock.
    std::lock_guard lock(ModuleLock);
    sysMakerStr_ = QString::number(sysMaker);
}

void TQuoteStore::OpenLevel2()
{
    IsLevel2Power = true;
}

void TQuoteStore::CloseLevel2()
{
    IsLevel2Power = false;
}

void TQuoteStore::InitSysMaker()
{
    const auto params = ZorPlugInterface::ParamServices.get();
    // Without the parameter service each parameter reads as empty, so both markets count as
    // unsupported.
    const auto param = [&params](const QString& name) {
        return params ? params->GetParamValue(QStringLiteral("功能"), name) : QString();
    };
    // Just the exact text "1" switches a market on. The parameter that names no city is the one
    // for Shanghai.
    const bool shenzhen = param(QStringLiteral("支持深圳Level2")) == u'1';
    const bool shanghai = param(QStringLiteral("支持Level2")) == u'1';
    const auto addresses = ZorPlugInterface::AddressServices.get();
    Level2AddrRight = addresses && addresses->GetAddressRight(Level2AddressNo) == 1;
    // Both markets give 20, Shenzhen alone 0, Shanghai alone 10 and neither 30. Note that 0 is a
    // real edition here, not a sign that none is set.
    SetSysMaker(shenzhen && shanghai ? 20 : shenzhen ? 0 : shanghai ? 10 : 30);
}

int TQuoteStore::GetSysMaker()
{
    return sysMaker_;
}

QString TQuoteStore::GetSysMakerStr()
{
    std::lock_guard lock(ModuleLock);
    return sysMakerStr_;
}

// Code texts -----------------------------------------------------------------

QString TQuoteStore::IntCodeNumToStr(const QString& codeNum)
{
    return QuoteStore::IntCodeNumToStr(codeNum);
}

QString TQuoteStore::IntCodeNumToStr(int codeNum)
{
    return QuoteStore::IntCodeNumToStr(codeNum);
}

QString TQuoteStore::AHIntCodeNumToStr(const QString& codeNum)
{
    return QuoteStore::AHIntCodeNumToStr(codeNum);
}

QString TQuoteStore::AHIntCodeNumToStr(int codeNum)
{
    return QuoteStore::AHIntCodeNumToStr(codeNum);
}

QString TQuoteStore::GetCodeCNum(const QString& codeNum)
{
    const auto object = LookUp(codeNum);
    // Code and name are read without the object's lock; AddSecurity sets them before the object is
    // listed.
    return object ? object->CodeCNum : QString();
}

QString TQuoteStore::GetCodeCNum(int codeNum)
{
    return GetCodeCNum(CodeNumText(codeNum));
}

QString TQuoteStore::GetCodeName(const QString& codeNum)
{
    const auto object = LookUp(codeNum);
    return object ? object->CodeName : QString();
}

QString TQuoteStore::GetCodeName(int codeNum)
{
    return GetCodeName(CodeNumText(codeNum));
}

// The way back from a market type and short code to the code number, as text. An empty result
// means that neither list has the pair.
QString TQuoteStore::GetInnerCode(const QString& marketType, const QString& code)
{
    const auto object = LookUp(marketType, code);
    return object ? CodeNumText(object->CodeNum) : QString();
}

QString TQuoteStore::GetInnerCode(int marketType, int code)
{
    const auto object = LookUp(marketType, code);
    return object ? CodeNumText(object->CodeNum) : QString();
}

int TQuoteStore::GetMarketType(const QString& codeNum)
{
    const auto object = LookUp(codeNum);
    // Unknown is -1 because 0 is itself a market type.
    return object ? object->MarketType : -1;
}

int TQuoteStore::GetMarketType(int codeNum)
{
    return GetMarketType(CodeNumText(codeNum));
}

double TQuoteStore::GetLastPrevClose(const QString& codeNum)
{
    // A result of 0 has two meanings: the code is unknown, or its figure is 0, as after loading a
    // null from the local store. The two getters below share this.
    return FieldOf(LookUp(codeNum), &TBaseData::PrevClose);
}

double TQuoteStore::GetLastLast5AV(const QString& codeNum)
{
    return FieldOf(LookUp(codeNum), &TBaseData::Last5AV);
}

double TQuoteStore::GetLastCirculation(const QString& codeNum)
{
    return FieldOf(LookUp(codeNum), &TBaseData::Circulation);
}

QString TQuoteStore::ChangeCodeCNumToCodeNum(const QString& code)
{
    const QString sixDigits = QuoteStore::IntCodeNumToStr(code);
    std::lock_guard lock(ModuleLock);
    // The first two digits choose the label: if the normalised code is "600000" and the table maps
    // "60" to "1", the result is "1600000".
    const auto label = codePrefixes_.constFind(sixDigits.left(2));
    // An empty normalised code or an unknown prefix returns the caller's text as it came, not the
    // normalised form. The lock must last until the result is built, because label points into the
    // shared hash.
    return sixDigits.isEmpty() || label == codePrefixes_.cend() ? code : *label + sixDigits;
}

}  // namespace QuoteStore
