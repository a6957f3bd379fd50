/*
 * Turns level-2 replies into records and puts them into the quote objects and histories of the
 * securities they name. A history reply becomes a list of items and a list of stop bits; under the
 * lock of its kind the stop bits are applied first, then StoreHistory merges the items by period.
 * The stream variants carry no stop bits and join the same path at StoreHistory. Running-day
 * statistics go to both the quote object and the history, and a change notice follows. DDE
 * statistics are prepared for the whole list first and stored in a second step, which keeps the
 * module lock short.
 */
#include "L2QuoteStore/historyfeed/detail/L2HistoryKinds.h"

#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/wire/L2CodeNumbers.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/quotes/BaseData.h"


#include <mutex>
#include <stdexcept>

namespace L2QuoteStore {

namespace {

using namespace ZorCommandKey;

const QString DateField = QStringLiteral("Date");
const QString StatisticsList = QStringLiteral("DDEL2_DataList");

// Absent gives 0.
float SingleOrZero(const qpl::TDFieldSet& fields, qpl::FieldName name)
{
    return FitSingle(fields.IsHasField(name) ? fields.GetDecimal(name) : 0, name.text());
}

// Builds the field name anew on every call, unlike the static names in ReadOrders and
// ReadDDECounts.
float SingleOrZero(const qpl::TDFieldSet& fields, const char* name)
{
    return SingleOrZero(fields, qpl::FieldName(QString::fromLatin1(name)));
}

// The eight order fields that the order statistics and DDE records share,
// their names numbered once: a statistics list reads them under the module lock.
template <typename Record>
void ReadOrders(const qpl::TDFieldSet& entry, Record& record)
{
    // Built on the first call and then reused; each Record type the template is used with has its
    // own set.
    static const qpl::FieldName buyBig(u"BuyBigOrder"), selBig(u"SelBigOrder"), buyMin(u"BuyMinOrder"),
        selMin(u"SelMinOrder"), buyMid(u"BuyMidOrder"), selMid(u"SelMidOrder"), buyLarge(u"BuyLargeOrder"),
        selLarge(u"SelLargeOrder");
    record.BuyBigOrder = SingleOrZero(entry, buyBig);
    record.SelBigOrder = SingleOrZero(entry, selBig);
    record.BuyMinOrder = SingleOrZero(entry, buyMin);
    record.SelMinOrder = SingleOrZero(entry, selMin);
    record.BuyMidOrder = SingleOrZero(entry, buyMid);
    record.SelMidOrder = SingleOrZero(entry, selMid);
    record.BuyLargeOrder = SingleOrZero(entry, buyLarge);
    record.SelLargeOrder = SingleOrZero(entry, selLarge);
}

template <typename Record>
void ReadDDECounts(const qpl::TDFieldSet& entry, Record& record)
{
    static const qpl::FieldName buyCount(u"BuyCount"), sellCount(u"SellCount");
    // A DDE record is the eight shared order fields plus the two counts, so both the history
    // entries and the running-day list come through here.
    ReadOrders(entry, record);
    record.BuyCount = SingleOrZero(entry, buyCount);
    record.SellCount = SingleOrZero(entry, sellCount);
}

template <TL2HisKind Kind>
typename TL2HistoryTraits<Kind>::Item RecordOf(const qpl::TDFieldSet& entry)
{
    typename TL2HistoryTraits<Kind>::Item record{};
    // The date is read without the presence test that the figures get: a missing figure counts as
    // 0, but a record is placed in its history by its date.
    record.Date = FitInt32(entry.GetUInt32(DateField), DateField);
    // The choice is made at compile time because the kinds have different record types: each
    // branch has to compile only for the record that has its fields.
    if constexpr (Kind == TL2HisKind::Para) {
        ReadOrders(entry, record);
        record.DealCount = SingleOrZero(entry, "DealCount");
    } else if constexpr (Kind == TL2HisKind::DDE) {
        ReadDDECounts(entry, record);
    } else {
        record.HoldValue = SingleOrZero(entry, TL2HistoryTraits<Kind>::Value);
    }
    return record;
}

template <TL2HisKind Kind>
struct THistoryEntries {
    std::vector<typename TL2HistoryTraits<Kind>::Item> items;
    std::vector<TL2StopBit> stopBits;
};

// A reply without its list holds no entries.
template <TL2HisKind Kind>
THistoryEntries<Kind> ReadHistoryEntries(const qpl::TDFieldSet& msg)
{
    static const QString stopBitField = QStringLiteral("StopBit");
    const QString listName = QLatin1String(TL2HistoryTraits<Kind>::List);
    const qpl::TDSequence list = msg.IsHasField(listName) ? msg.GetSequence(listName) : qpl::TDSequence();
    THistoryEntries<Kind> read;
    read.items.reserve(static_cast<std::size_t>(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        read.items.push_back(RecordOf<Kind>(entry));
        const std::int32_t stopBit = FitInt32(qpl::GetUInt32Optional(entry, stopBitField), stopBitField);
        // The stop bit is kept with the date of its own entry, because WithStopBit works out the
        // oldest year from that date. Zero stands for no stop bit and is not recorded.
        if (stopBit != 0)
            read.stopBits.push_back({static_cast<std::uint32_t>(stopBit), read.items.back().Date});
    }
    return read;
}

// Relies on the order of the enumeration: whatever lies between Min5 and Min60 counts as a minute
// period.
bool IsMinutePeriod(THistoryPeriod period)
{
    return period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60;
}

// The reply's market number is in the server's numbering and has to be converted before
// ReplyCodeNum can use it.
int ServerMarketType(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& fields)
{
    return store.ConvertQPLtoZORMarketType(static_cast<int>(qpl::GetUInt32Optional(fields, QStringLiteral("MarketType"))));
}

// Works on a whole reply as well as on one list entry, as both carry their market and code in the
// same two fields. The rule must suit the reply, since it decides how the code text becomes a code
// number.
int CodeNumOf(QuoteStore::TQuoteStore& store, TReplyCodeRule rule, const qpl::TDFieldSet& fields)
{
    return ReplyCodeNum(rule, ServerMarketType(store, fields), qpl::GetStringOptional(fields, QStringLiteral("CodeNum")));
}

}  // namespace

// Each stop bit changes one field and leaves the rest of info alone, so several can be applied one
// after another. The value is compared whole, and an unknown one changes nothing. The date matters
// for YearBeforeFlag alone: 20240315 gives 20240315 / 10000 - 1 = 2023.
QuoteStore::THisDataInfo TL2HistoryFeed::WithStopBit(QuoteStore::THisDataInfo info, std::uint32_t stopBit,
                                                     std::int32_t date)
{
    switch (stopBit) {
    case NoOlderHistoryFlag:
        info.NoOlderData = true;
        break;
    case YearBeforeFlag:
        info.LoadYear = date / 10000 - 1;
        break;
    case ReachesLatestFlag:
        info.UpToDate = true;
        break;
    default:
        break;
    }
    return info;
}

template <TL2HisKind Kind>
void TL2HistoryFeed::OnHistoryReply(const qpl::TDFieldSet& reply)
{
    // The code number is worked out inside the handler too, so a failure there is treated like one
    // in the entries. The reply serves twice: its top level names the security and its list holds
    // the records.
    RunL2Handler(QLatin1String(TL2HistoryTraits<Kind>::Routine), [&] {
        if (Succeeded(reply))
            ReceiveHistory<Kind>(THistoryPeriod::Day, CodeNumOf(store_, TReplyCodeRule::ShenzhenPrefixed, reply), false, reply);
    });
}

void TL2HistoryFeed::OnParaHisReply(const qpl::TDFieldSet& reply) { OnHistoryReply<TL2HisKind::Para>(reply); }
void TL2HistoryFeed::OnDDEHisReply(const qpl::TDFieldSet& reply) { OnHistoryReply<TL2HisKind::DDE>(reply); }
void TL2HistoryFeed::OnMainHoldHisReply(const qpl::TDFieldSet& reply) { OnHistoryReply<TL2HisKind::MainHold>(reply); }
void TL2HistoryFeed::OnDispHoldHisReply(const qpl::TDFieldSet& reply) { OnHistoryReply<TL2HisKind::DispHold>(reply); }

template <TL2HisKind Kind>
void TL2HistoryFeed::ReceiveHistory(THistoryPeriod period, int codeNum, bool isCurDay, const qpl::TDFieldSet& msg)
{
    // Holds shared ownership of the object and the history for the whole call. It is declared
    // before the lock, so the lock is released before these references are dropped.
    const auto stock = L2Stock(codeNum);
    if (!stock)
        return;
    // Read before the lock is taken: an entry that fails to read ends the call with the history
    // untouched, and other threads do not wait for the parsing.
    THistoryEntries<Kind> read = ReadHistoryEntries<Kind>(msg);
    const auto lock = HistoryLock(Kind, *stock);
    if (!read.stopBits.empty())
        ApplyStopBits<Kind>(*stock->history, period, read.stopBits);
    StoreHistory<Kind>(*stock, period, isCurDay, std::move(read.items));
}

template <TL2HisKind Kind, typename Item>
void TL2HistoryFeed::StoreHistory(const TL2Stock& stock, THistoryPeriod period, bool isCurDay,
                                  std::vector<Item> items)
{
    using Traits = TL2HistoryTraits<Kind>;
    // The caller must already hold the HistoryLock of this kind. Periods that are neither day nor
    // minute periods store nothing.
    IL2HisData2& history = *stock.history;
    if (IsDayPeriod(period)) {
        // An empty disperse-holding history says that no older history exists.
        if (items.empty() && Kind == TL2HisKind::DispHold) {
            // The date can be 0 because WithStopBit does not use it for this flag.
            const TL2StopBit noOlderHistory{NoOlderHistoryFlag, 0};
            ApplyStopBits<Kind>(history, period, {&noOlderHistory, 1});
        }
        // Runs for an empty list as well; items is moved from here on and must not be read again.
        Traits::MergeDays(history, std::move(items));
    } else if (IsMinutePeriod(period)) {
        if constexpr (Kind == TL2HisKind::Para) {
            // Has to come before MergeMinutes, which takes the items away.
            if (isCurDay)
                history.SetL2CurDayData(items);
        }
        Traits::MergeMinutes(history, std::move(items));
    }
}

// This entry point and its three siblings below neither test the reply for success nor run inside
// RunL2Handler, so both are left to the caller. The code number is likewise given, not read from
// the message.
void TL2HistoryFeed::ReceiveQPL_HQ_L2ParaHisData(THistoryPeriod period, int codeNum, bool isCurDay,
                                                 const qpl::TDFieldSet& msg)
{
    ReceiveHistory<TL2HisKind::Para>(period, codeNum, isCurDay, msg);
}

void TL2HistoryFeed::ReceiveQPLHQ_L2MainHoldData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg)
{
    ReceiveHistory<TL2HisKind::MainHold>(period, codeNum, false, msg);
}

void TL2HistoryFeed::ReceiveQPLHQ_L2DispHoldData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg)
{
    ReceiveHistory<TL2HisKind::DispHold>(period, codeNum, false, msg);
}

void TL2HistoryFeed::ReceiveQPL_HQ_L2DDEData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg)
{
    ReceiveHistory<TL2HisKind::DDE>(period, codeNum, false, msg);
}

// The stream is plain records without stop bits, so the history's info gets no flags from it,
// apart from the one StoreHistory sets itself for an empty disperse holding.
void TL2HistoryFeed::ReceiveHQ_L2ParaHisData(THistoryPeriod period, int codeNum, bool isCurDay, QByteArrayView stream)
{
    if (const auto stock = L2Stock(codeNum)) {
        const auto lock = HistoryLock(TL2HisKind::Para, *stock);
        StoreHistory<TL2HisKind::Para>(*stock, period, isCurDay, L2RecordsOf<TL2ParaItem>(stream));
    }
}

void TL2HistoryFeed::ReceiveHQ_L2DDEData(THistoryPeriod period, int codeNum, QByteArrayView stream)
{
    if (const auto stock = L2Stock(codeNum)) {
        const auto lock = HistoryLock(TL2HisKind::DDE, *stock);
        StoreHistory<TL2HisKind::DDE>(*stock, period, false, L2RecordsOf<TL2DDEItem>(stream));
    }
}

// Day-increment records are no TL2HisKind, so this goes past HistoryLock and StoreHistory and
// takes the security's own lock directly. Other periods are dropped.
void TL2HistoryFeed::ReceiveHQ_L2DayIncData(THistoryPeriod period, int codeNum, QByteArrayView stream)
{
    const auto stock = L2Stock(codeNum);
    if (!stock)
        return;
    std::lock_guard lock(stock->object->ObjectLock());
    TBigOrderEnergyList items = L2RecordsOf<TBigOrderEnergyItem>(stream);
    if (IsDayPeriod(period))
        stock->history->MergeL2DayIncData(std::move(items));
    else if (IsMinutePeriod(period))
        stock->history->MergeL2MinDayIncData(std::move(items));
}

// The running day's statistics ---------------------------------------------

void TL2HistoryFeed::OnOrderStatReply(const qpl::TDFieldSet& reply)
{
    // The reply is about a single security, so the code is read from its top level and not from
    // list entries.
    RunL2Handler(QStringLiteral("ReceiveQPL_HQ_L2OrederStat"), [&] {
        if (Succeeded(reply))
            ReceiveQPL_HQ_L2OrederStat(CodeNumOf(store_, TReplyCodeRule::ShenzhenPrefixed, reply), reply);
    });
}

void TL2HistoryFeed::ReceiveQPL_HQ_L2OrederStat(int codeNum, const qpl::TDFieldSet& msg)
{
    // Taken before the lookup and held to the end, so the quote object and the history get the
    // same figures with no other holder of the module lock in between.
    std::lock_guard lock(store_.ModuleLock);
    const auto stock = L2Stock(codeNum);
    if (!stock)
        return;
    TL2ParaOneItem item;
    // All fields are read into a local item before anything is stored, so a failed read leaves
    // both the object and the history as they were.
    ReadOrders(msg, item);
    item.DealCount = SingleOrZero(msg, "DealCount");
    stock->object->SetL2ParaOneItem(item);
    stock->history->UpdateL2CurParaToHisData(item);
    QuoteStore::PostChange(CKL2OREDERSTATL2, codeNum);
}

template <typename Apply>
void TL2HistoryFeed::ReceiveStatisticsList(const qpl::TDFieldSet& msg, const QString& routine, TReplyCodeRule rule,
                                           Apply apply)
{
    RunL2Handler(routine, [&] {
        if (!Succeeded(msg) || !msg.IsHasField(StatisticsList))
            return;
        // One lock covers the whole list, so apply runs with the module lock held and must not
        // wait for a thread that needs it.
        std::lock_guard lock(store_.ModuleLock);
        for (const qpl::TDFieldSet& entry : msg.GetSequence(StatisticsList).entries()) {
            const int codeNum = CodeNumOf(store_, rule, entry);
            // A security without level-2 data among the list leaves the others their figures.
            if (const auto stock = L2Stock(codeNum))
                apply(*stock, codeNum, entry);
        }
    });
}

void TL2HistoryFeed::ReceiveQPL_HQ_L2DDEStat(const qpl::TDFieldSet& msg)
{
    RunL2Handler(QStringLiteral("ReceiveQPL_HQ_L2DDEStat"), [&] {
        // The list is complete before the first figure is stored, so a read that fails part way
        // stores nothing. The vector lives until the handler ends, beyond the lock taken in
        // StoreDDEStatistics.
        std::vector<TL2DDEStatistic> statistics = ReadDDEStatistics(msg);
        StoreDDEStatistics(statistics);
    });
}

std::vector<TL2HistoryFeed::TL2DDEStatistic> TL2HistoryFeed::ReadDDEStatistics(const qpl::TDFieldSet& msg) const
{
    std::vector<TL2DDEStatistic> statistics;
    if (!Succeeded(msg) || !msg.IsHasField(StatisticsList))
        return statistics;
    for (const qpl::TDFieldSet& entry : msg.GetSequence(StatisticsList).entries()) {
        // Every entry names its own market and code, and DDE lists follow the Integrated rule,
        // unlike the holdings lists below.
        const int codeNum = CodeNumOf(store_, TReplyCodeRule::Integrated, entry);
        // A security without level-2 data among the list leaves the others their figures.
        std::optional<TL2Stock> stock = L2Stock(codeNum);
        if (!stock)
            continue;
        TL2DDEStatistic& statistic = statistics.emplace_back();
        statistic.codeNum = codeNum;
        // The references move into the statistic and keep the object and history alive until the
        // second step has used them.
        statistic.object = std::move(stock->object);
        statistic.history = std::move(stock->history);
        ReadDDECounts(entry, statistic.item);
        // Needs the item already filled. The result may be empty, in which case StoreDDEStatistics
        // updates the quote object alone.
        statistic.runningDay = statistic.history->PrepareL2CurDDE(statistic.item);
    }
    return statistics;
}

// The histories the copies replace are freed with statistics, after the lock.
void TL2HistoryFeed::StoreDDEStatistics(std::vector<TL2DDEStatistic>& statistics)
{
    {
        std::lock_guard lock(store_.ModuleLock);
        for (TL2DDEStatistic& statistic : statistics) {
            statistic.object->SetL2DDEParaOneItem(statistic.item);
            if (statistic.runningDay)
                statistic.history->PublishL2CurDDE(*statistic.runningDay);
        }
    }
    // The notices wait until the whole list is stored and the lock is released. A security without
    // a running day gets one too, since its quote object has new figures.
    for (const TL2DDEStatistic& statistic : statistics)
        QuoteStore::PostChange(CKOREDERSTATL2, statistic.codeNum);
}

void TL2HistoryFeed::ReceiveQPL_HQ_L2MainHoldStat(const qpl::TDFieldSet& msg)
{
    // The lambda runs under the module lock of ReceiveStatisticsList. It writes one value to the
    // quote object and to the history's running day, so that the two agree before the notice goes
    // out.
    ReceiveStatisticsList(msg, QStringLiteral("ReceiveQPL_HQ_L2MainHoldStat"), TReplyCodeRule::ShenzhenStockPrefixed,
                          [](const TL2Stock& stock, int codeNum, const qpl::TDFieldSet& entry) {
                              const float value = SingleOrZero(entry, "MainHold");
                              stock.object->SetMainHoldValue(value);
                              stock.history->UpdateL2CurMainHoldToHisData({value});
                              QuoteStore::PostChange(CKMAINHOLDSTATL2, codeNum);
                          });
}

void TL2HistoryFeed::ReceiveQPL_HQ_L2DispHoldStat(const qpl::TDFieldSet& msg)
{
    // Works as the main holding does, with its own field, setters and notice; a missing field
    // stores 0.
    ReceiveStatisticsList(msg, QStringLiteral("ReceiveQPL_HQ_L2DispHoldStat"), TReplyCodeRule::ShenzhenStockPrefixed,
                          [](const TL2Stock& stock, int codeNum, const qpl::TDFieldSet& entry) {
                              const float value = SingleOrZero(entry, "DisperseHold");
                              stock.object->SetDisperseHoldValue(value);
                              stock.history->UpdateL2CurDispHoldToHisData({value});
                              QuoteStore::PostChange(CKDISPERSEHOLDSTATL2, codeNum);
                          });
}

}  // namespace L2QuoteStore
