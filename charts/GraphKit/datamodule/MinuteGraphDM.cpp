/*
 * Fills and refreshes the data slots behind the chart page and reports changes to its window. A
 * table ties each notice key to a handler and a module kind; the receiver made for a row passes
 * the notice's value to that handler, which updates the slots concerned, if it caches anything,
 * and posts the kind through manager_. Getters and setters reach their slot through GetStaticData,
 * which checks the index. The constructor makes slot 0 and slots are only added or replaced
 * afterwards, so slots_.front() exists throughout. The module itself is shared through a weak
 * pointer, and SetLock lets it hold itself.
 */
#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "GraphKit/types/detail/Level2Figures.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorPlugInterface/contract/Guard.h"

#include "classlib/DelphiMath.h"

#include <stdexcept>

namespace GraphKit {

using namespace ZorCommandKey;
using enum TModeleTypeTag;

namespace {

// The code number of a slot whose code text is no number.
constexpr std::int32_t NoCodeNum = 600000;

}  // namespace

// Ties one notice key to the handler that answers it and the kind that handler is given to post.
// The name serves as the receiver's object name and, with "DataChange" added, as the label of the
// guarded call.
struct TMinuteGraphDM::TNoticeRow {
    const char* name;
    TChangeKey key;
    THandler handler;
    TModeleTypeTag tag;
};

TMinuteGraphDM::TMinuteGraphDM()
{
    // Slot 0 must exist before ChangCodeNum runs, because that reads the front slot's period; the
    // call then replaces this empty slot. Notices are followed last, when there is a slot for the
    // handlers to search.
    slots_.push_back(std::make_unique<TStaticData>());
    ChangCodeNum(QString::number(ShanghaiCompositeIndex), 0);
    FollowNotices();
}

TMinuteGraphDM::~TMinuteGraphDM() = default;

void TMinuteGraphDM::FollowNotices()
{
    // Static, because the callbacks set in Follow keep a reference to their row and run long after
    // this method has returned. With a plain local array those references would dangle.
    static constexpr TNoticeRow rows[] = {
        {"CKStockDataNotice", CKStockData, &TMinuteGraphDM::QuoteChanged, tmtCodeRight5},
        {"CKIndexDataNotice", CKIndexData, &TMinuteGraphDM::QuoteChanged, tmtCodeRight5},
        {"CKGridDataNotice", CKGridData, &TMinuteGraphDM::PostAtOnce, tmtIndustRelation},
        {"CKL2DealDataNotice", CKL2DealData, &TMinuteGraphDM::PostAtOnce, tmtDeal},
        {"CKL2OrderQueueBNotice", CKL2OrderQueueB, &TMinuteGraphDM::PostAtOnce, tmtBuyQueue},
        {"CKL2OrderQueueSNotice", CKL2OrderQueueS, &TMinuteGraphDM::PostAtOnce, tmtSelQueue},
        {"CKL2LEAVEORDERNotice", CKL2LEAVEORDER, &TMinuteGraphDM::PostAtOnce, tmtLevelOrder},
        {"CKL2StockNowDataNotice", CKL2StockNowData, &TMinuteGraphDM::QuoteChanged, tmtCodeRight5},
        {"CKL2OREDERSTATL2Notice", CKL2OREDERSTATL2, &TMinuteGraphDM::PostAtOnce, tmtStat},
        // The chart window refreshes its main graph at tmtMinute.
        {"CKHisRealNotice", CKHisReal, &TMinuteGraphDM::PostAtOnce, tmtMinute},
        {"CKRealExNotice", CKRealEx, &TMinuteGraphDM::MinutesChanged, tmtCodeRight5},
        {"CKL2RealMinNotice", CKL2RealMin, &TMinuteGraphDM::PostAtOnce, tmtCKL2RealMin},
        {"CKUpSpeedNotice", CKUpSpeed, &TMinuteGraphDM::PostAtOnce, tmtIndustDetAndRel},
        {"CKL2NowRealDataNotice", CKL2GGFINADetail, &TMinuteGraphDM::PostAtOnce, tmtNowReal},
        {"CKINDUSTRYSORTNotice", CKINDUSTRYSORT, &TMinuteGraphDM::PostAtOnce, tmtIndustIdx},
        {"CKDDEL2Notice", CKDDEL2, &TMinuteGraphDM::PostAtOnce, tmtCkDDEL2},
        {"CKOREDERSTATL2Notice", CKOREDERSTATL2, &TMinuteGraphDM::PostAtOnce, tmtCKOREDERSTATL2},
        {"CKMAINHOLDSTATL2Notice", CKMAINHOLDSTATL2, &TMinuteGraphDM::MainHoldChanged, tmtCKMAINHOLDSTATL2},
        {"CKMAINHOLDL2Notice", CKMAINHOLDL2, &TMinuteGraphDM::PostAtOnce, tmtCKMAINHOLDL2},
        {"CKDISPERSEHOLDSTATL2Notice", CKDISPERSEHOLDSTATL2, &TMinuteGraphDM::DisperseHoldChanged,
         tmtCKDISPERSEHOLDSTATL2},
        {"CKDISPERSEHOLDL2Notice", CKDISPERSEHOLDL2, &TMinuteGraphDM::PostAtOnce, tmtCKDISPERSEHOLDL2},
        {"CKHisDataNotice", CKHisData, &TMinuteGraphDM::HistoryChanged, tmtHistory},
        {"CKInduGridDataNotice", CKInduGridData, &TMinuteGraphDM::PostAtOnce, tmtIndustDetail},
        {"CKCSH", CKCSH, &TMinuteGraphDM::PostAtOnce, tmtCSH},
        {"CKPRENAMENotice", CKPRENAME, &TMinuteGraphDM::PreNameChanged, tmtCKDISPLSYPRENAME},
        // The chart window refreshes its price panel at tmtCodeRight5.
        {"CKJHJJDataNotice", CK_CALLAUCTION, &TMinuteGraphDM::CallAuctionChanged, tmtCodeRight5},
    };
    for (const TNoticeRow& row : rows)
        Follow(row);
}

void TMinuteGraphDM::Follow(const TNoticeRow& row)
{
    auto* receiver = new ZorControl::TAsynDownDataNoticeRole(this);
    receiver->setObjectName(QString::fromLatin1(row.name));
    receiver->SetChangeKey(row.key);
    // The row is captured by reference, so it must outlive the receiver. value is the notice's
    // number, which the slot-searching handlers compare with the slots' codes. The key is set
    // before the receiver is made active.
    receiver->SetOnDataChange([this, &row](QObject*, qint32 value) {
        ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("MinuteGraphDM"),
                                     QString::fromLatin1(row.name) + QStringLiteral("DataChange"),
                                     [&] { (this->*row.handler)(value, row.tag); });
    });
    receiver->SetActive(true);
}

void TMinuteGraphDM::ChangCodeNum(const QString& code, int index)
{
    // Unlike GetStaticData, this accepts index = SlotCount(), which appends. With one slot, index
    // 0 replaces it, index 1 adds a second and index 2 throws.
    if (index < 0 || index > SlotCount())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    THistoryPeriod period = slots_.front()->Period;
    if (index == SlotCount())
        slots_.push_back(nullptr);
    else
        period = slots_[index]->Period;
    // Only the period is carried over: cached quotes and the index and level change events of the
    // replaced slot go with it and have to be set again. The old slot is destroyed by the
    // assignment below, so a TStaticData pointer obtained for this index earlier is no longer
    // valid.
    auto slot = std::make_unique<TStaticData>();
    slot->SetCodeNum(code);
    slot->Period = period;
    slots_[index] = std::move(slot);
}

void TMinuteGraphDM::SetLock(std::uint8_t value)
{
    // When pinned_ is the last holder, the reset destroys this module, so nothing may touch a
    // member after it. Locking needs a module owned by a shared_ptr, as AcquireMinuteGraphDM makes
    // it; otherwise shared_from_this throws. Locking again while locked changes nothing.
    if (value == 0)
        pinned_.reset();
    else if (!pinned_)
        pinned_ = shared_from_this();
}

int TMinuteGraphDM::CreateNewCodeStaticData()
{
    // The slot keeps a new TStaticData's own period, whereas one appended through ChangCodeNum
    // takes slot 0's. With one slot present the result is 1.
    slots_.push_back(std::make_unique<TStaticData>());
    return SlotCount() - 1;
}

TStaticData* TMinuteGraphDM::GetStaticData(int index) const
{
    if (index < 0 || index >= SlotCount())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    // The slot stays owned by slots_. Adding slots does not move it, since the vector holds
    // pointers, but ChangCodeNum at the same index destroys it.
    return slots_[index].get();
}

std::int32_t TMinuteGraphDM::GetCodeNum(int index) const
{
    // The fallback is an ordinary number to the caller, who cannot tell it from a slot whose code
    // really is 600000. SlotsOf compares without the fallback, so a slot without a number does not
    // receive that code's notices.
    return read<std::int32_t>(index, [](const TStaticData& slot) { return slot.CodeNumber().value_or(NoCodeNum); });
}

bool TMinuteGraphDM::GetIsLevle2(int index) const
{
    // Both must hold: the slot's own flag and the program-wide right, which is read at each call,
    // so a change of the right shows without touching the slots.
    return field(index, &TStaticData::IsLevel2) && QuoteStore::IsLevel2Power;
}

std::shared_ptr<QuoteStore::TStockData> TMinuteGraphDM::GetStockData(int index) const
{
    return read<std::shared_ptr<QuoteStore::TStockData>>(index,
                                                         [](const TStaticData& slot) { return slot.GetStockData(); });
}

QuoteStore::TStockMinuteData2Ptr TMinuteGraphDM::GetStockMinuteData(int index) const
{
    return read<QuoteStore::TStockMinuteData2Ptr>(index,
                                                  [](const TStaticData& slot) { return slot.GetStockMinuteData(); });
}

QuoteStore::TStockMinuteItemsPtr TMinuteGraphDM::GetStockMinuteDataItems(int index) const
{
    return read<QuoteStore::TStockMinuteItemsPtr>(
        index, [](const TStaticData& slot) { return slot.GetStockMinuteDataItems(); });
}

std::shared_ptr<QuoteStore::TIndexData> TMinuteGraphDM::GetIndexData(int index) const
{
    return read<std::shared_ptr<QuoteStore::TIndexData>>(index,
                                                         [](const TStaticData& slot) { return slot.GetPIndexData(); });
}

QuoteStore::TIndexMinuteData2Ptr TMinuteGraphDM::GetIndexMinuteData(int index) const
{
    return read<QuoteStore::TIndexMinuteData2Ptr>(index,
                                                  [](const TStaticData& slot) { return slot.GetPIndexMinuteData(); });
}

QuoteStore::TIndexMinuteItemsPtr TMinuteGraphDM::GetIndexMinuteDataItems(int index) const
{
    return read<QuoteStore::TIndexMinuteItemsPtr>(
        index, [](const TStaticData& slot) { return slot.GetPIndexMinuteDataItems(); });
}

QuoteStore::IHisData2Ptr TMinuteGraphDM::GetHisData(int index, THistoryPeriod period) const
{
    return read<QuoteStore::IHisData2Ptr>(index, [period](const TStaticData& slot) { return slot.GetHisData(period); });
}

QuoteStore::IHisData2Ptr TMinuteGraphDM::GetIndexHisData(int index, THistoryPeriod period) const
{
    return read<QuoteStore::IHisData2Ptr>(index,
                                          [period](const TStaticData& slot) { return slot.GetIndexHisData(period); });
}

void TMinuteGraphDM::GetQuan(int index, TQuanData& quan) const
{
    GetStaticData(index)->GetQuan(quan);
}

std::shared_ptr<const std::vector<std::int32_t>> TMinuteGraphDM::GetDateArray(int index) const
{
    GetStaticData(index);  // the range check
    return TStaticData::GetDateArray();
}

void TMinuteGraphDM::SetPeriod(int index, THistoryPeriod period)
{
    change(index, [period](TStaticData& slot) { slot.Period = period; });
}

void TMinuteGraphDM::SetPreClose(int index, float preClose)
{
    change(index, [preClose](TStaticData& slot) { slot.PreClose = preClose; });
}

void TMinuteGraphDM::SetStockData(int index, std::shared_ptr<QuoteStore::TStockData> stockData)
{
    // Capturing by reference is enough because change runs the lambda before it returns. With a
    // bad index GetStaticData throws first and no slot is altered.
    change(index, [&](TStaticData& slot) { slot.StockData = std::move(stockData); });
}

void TMinuteGraphDM::SetIndexData(int index, std::shared_ptr<QuoteStore::TIndexData> indexData)
{
    change(index, [&](TStaticData& slot) { slot.IndexData = std::move(indexData); });
}

void TMinuteGraphDM::SetHisData(int index, THistoryPeriod period, QuoteStore::IHisData2Ptr hisData)
{
    change(index, [&](TStaticData& slot) { slot.SetHisData(period, std::move(hisData)); });
}

void TMinuteGraphDM::SetIndexHisData(int index, THistoryPeriod period, QuoteStore::IHisData2Ptr hisData)
{
    change(index, [&](TStaticData& slot) { slot.SetIndexHisData(period, std::move(hisData)); });
}

void TMinuteGraphDM::SetIsIndex(int index, bool value)
{
    change(index, [value](TStaticData& slot) { slot.SetIsIndex(value); });
}

void TMinuteGraphDM::SetIsLevle2(int index, bool value)
{
    change(index, [value](TStaticData& slot) { slot.SetIsLevel2(value); });
}

void TMinuteGraphDM::SetOnIndexChangEven(int index, TOnIndexChangEvent event)
{
    change(index, [&](TStaticData& slot) { slot.SetOnIndexChangEvent(std::move(event)); });
}

void TMinuteGraphDM::SetOnLevelChangEvent(int index, TOnLevelChangEvent event)
{
    change(index, [&](TStaticData& slot) { slot.SetOnLevelChangEvent(std::move(event)); });
}

// Refreshes by falling through the three conditions: a stock slot on the minute display passes the
// first two and gets four fields, an index slot on the history display passes the last two, and a
// stock slot on the history display passes none.
void TMinuteGraphDM::GetData(int index, TGraphDisplayType type)
{
    TStaticData* slot = GetStaticData(index);
    if (type == TGraphDisplayType::gdtMinute && !slot->IsIndex) {
        slot->StockMinuteData = slot->GetStockMinuteData();
        slot->StockData = slot->GetStockData();
    }
    if (type == TGraphDisplayType::gdtMinute || (type == TGraphDisplayType::gdtHistory && slot->IsIndex)) {
        slot->IndexMinuteData = slot->GetPIndexMinuteData();
        slot->IndexData = slot->GetPIndexData();
    }
    // Has to follow the refresh of IndexData above, since the history is taken from that object.
    // Without an index object a null history is stored, replacing the earlier one.
    if (type == TGraphDisplayType::gdtHistory && slot->IsIndex)
        slot->SetHisData(slot->Period, slot->IndexData ? slot->IndexData->GetHistoryData(slot->Period) : nullptr);
}

std::vector<TStaticData*> TMinuteGraphDM::SlotsOf(std::int32_t value) const
{
    // Two charts may show the same security, so all matches are collected: with slots 0 and 1 on
    // one code the result holds both. An empty CodeNumber equals no value. The pointers are meant
    // for immediate use, as replacing a slot ends them.
    std::vector<TStaticData*> matching;
    for (const auto& slot : slots_)
        if (slot->CodeNumber() == value)
            matching.push_back(slot.get());
    return matching;
}

TStaticData* TMinuteGraphDM::SlotNamed(std::int32_t value) const
{
    // Compares text where SlotsOf compares numbers: 600000 becomes "600000" and must equal the
    // slot's whole code text. The first match wins.
    const QString code = QString::number(value);
    for (const auto& slot : slots_)
        if (slot->CodeNum == code)
            return slot.get();
    return nullptr;
}

QuoteStore::IHisData2Ptr TMinuteGraphDM::HistoryOf(const TStaticData& slot)
{
    return slot.GetHisData(slot.Period);
}

void TMinuteGraphDM::PostAtOnce(std::int32_t, TModeleTypeTag tag)
{
    // The notice's value is ignored, so the post goes out even when no slot holds the code
    // concerned.
    Post(tag);
}

void TMinuteGraphDM::QuoteChanged(std::int32_t value, TModeleTypeTag tag)
{
    const bool history = displayType_ == TGraphDisplayType::gdtHistory;
    // Each matching slot leads to two posts, one for the main graph and one for the row's own
    // kind. With two slots on the code in history display that makes tmtHistory, tmtCodeRight5,
    // tmtHistory, tmtCodeRight5; with no match nothing is posted.
    for (TStaticData* slot : SlotsOf(value)) {
        if (slot->IsIndex)
            slot->IndexData = TStaticData::GetIndexData(slot->CodeNum);
        else
            slot->StockData = slot->GetStockData();
        if (history)
            slot->SetHisData(slot->Period, HistoryOf(*slot));
        Post(history ? tmtHistory : tmtMinute);
        Post(tag);
    }
}

void TMinuteGraphDM::HistoryChanged(std::int32_t value, TModeleTypeTag tag)
{
    for (TStaticData* slot : SlotsOf(value)) {
        // Done whatever the display type is, unlike in QuoteChanged, and for the slot's current
        // period only.
        slot->SetHisData(slot->Period, HistoryOf(*slot));
        Post(tag);
    }
}

void TMinuteGraphDM::MinutesChanged(std::int32_t value, TModeleTypeTag tag)
{
    for (TStaticData* slot : SlotsOf(value)) {
        if (slot->IsIndex)
            slot->IndexMinuteData = TStaticData::GetIndexMinuteData(slot->CodeNum);
        else
            slot->StockMinuteData = slot->GetStockMinuteData();
    }
    // Outside the loop: one post per notice, however many slots matched, and also when none did.
    Post(tag);
}

void TMinuteGraphDM::CallAuctionChanged(std::int32_t value, TModeleTypeTag tag)
{
    const auto matching = SlotsOf(value);
    if (matching.empty())
        return;
    // Only the first slot with the code is refreshed, and a single post follows. A notice for a
    // code no slot holds ends above.
    matching.front()->StockData = matching.front()->GetStockData();
    Post(tag);
}

void TMinuteGraphDM::PreNameChanged(std::int32_t value, TModeleTypeTag tag)
{
    // The name is looked up by the notice's number and written to each matching slot. The single
    // post below does not depend on a match.
    for (TStaticData* slot : SlotsOf(value))
        slot->PreName = Level2PreName(value);
    Post(tag);
}

void TMinuteGraphDM::DisperseHoldChanged(std::int32_t value, TModeleTypeTag tag)
{
    if (TStaticData* slot = SlotNamed(value)) {
        // The holding is rounded to a whole number here, while MainHoldChanged stores its figure
        // without rounding. Without a slot for the code there is neither a change nor a post.
        slot->LastPersonHold = classlib::roundToInt(Level2DisperseHold(value));
        Post(tag);
    }
}

// The holding of the slot's own security: whatever code the terminal shows
// meanwhile, the notice is about this one.
void TMinuteGraphDM::MainHoldChanged(std::int32_t value, TModeleTypeTag tag)
{
    if (TStaticData* slot = SlotNamed(value)) {
        slot->LastMajorHold = Level2MainHold(value);
        Post(tag);
    }
}

namespace {

std::weak_ptr<TMinuteGraphDM>& SharedModule()
{
    // A weak pointer, so this entry does not keep the module alive. Being local to the function,
    // it is constructed at first use.
    static std::weak_ptr<TMinuteGraphDM> module;
    return module;
}

}  // namespace

std::shared_ptr<TMinuteGraphDM> AcquireMinuteGraphDM()
{
    // Once the last holder has let go, lock gives null and a new module is built, starting again
    // from the constructor's single slot. During that construction MinuteGraphDM() still returns
    // nullptr, because the weak pointer is set only afterwards.
    auto module = SharedModule().lock();
    if (!module) {
        module = std::make_shared<TMinuteGraphDM>();
        SharedModule() = module;
    }
    return module;
}

TMinuteGraphDM* MinuteGraphDM()
{
    // The temporary shared_ptr ends with this statement, so the returned pointer is good only
    // while somebody else holds the module. Callers should fetch it anew rather than store it.
    return SharedModule().lock().get();
}

}  // namespace GraphKit
