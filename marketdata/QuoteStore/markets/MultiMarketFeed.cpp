/*
 * Chooses and requests history files for securities of the other markets, and applies received
 * files to their quote objects. A request looks at the history already held, picks a file and
 * sends it through one of two download roles. Their events go first to the data module, which
 * settles name and content and calls back into the receivers here. Each receiver takes the module
 * lock, finds the object from the file name, parses the whole packet and only then changes the
 * object. Minute files are also checked against the moment last applied for the same code number.
 */
#include "QuoteStore/markets/detail/MultiMarketFeed.h"

#include "classlib/RegularFile.h"

#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/markets/detail/MultiMarketPackets.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/TimeUtil.h"
#include "ZorShare100/TradeTime.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace QuoteStore {

namespace {


// Held days at most this many weekdays old are brought up to date by the 20-day file.
constexpr int TwentyDayFileReach = 21;

// The range test relies on the order of the enumerators: a period placed between Day and Month
// would be served from the day files.
bool IsDayPeriod(THistoryPeriod period)
{
    return period >= THistoryPeriod::Day && period <= THistoryPeriod::Month;
}

bool IsMinuteBarPeriod(THistoryPeriod period)
{
    return period >= THistoryPeriod::Min5 && period <= THistoryPeriod::Min60;
}

// The slot of a time of day in the active market's trading day.
int ActiveSlotOf(QTime time)
{
    // Asked anew for each record, so the active session must not change while a file is being
    // read, or slots and slot count would come from different sessions.
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    if (!session)
        throw std::logic_error("no active trading session");
    return session->GetTimeOffset(time);
}

// Sizes the minute series. Without an active session it throws before the series is parsed, so the
// quote object keeps what it had.
int ActiveSlotCount()
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    if (!session)
        throw std::logic_error("no active trading session");
    return session->GetTimeCount();
}

// Packs the time as hhmmss in decimal: 09:31:05 becomes 93105.
std::int32_t MomentOf(QTime time)
{
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

// Applies a minute file to a quote object of either kind.
template <typename TObject, typename TMinutes>
void ApplyMinutes(TObject& object, TMinutes minutes)
{
    using TItems = std::vector<typename decltype(minutes.items)::value_type>;
    // The items are moved into a new shared, constant vector, so the series is replaced as a whole
    // and not edited slot by slot.
    object.GetMinuteData()->SetDataItem(std::make_shared<const TItems>(std::move(minutes.items)));
    // A file without records has no valid last moment; the object's own moment then stays.
    if (minutes.last.isValid())
        object.SetMoment(MomentOf(minutes.last.time()));
    object.SetMoment(object.GetMoment());
    object.SetHaveData(true);
}

}  // namespace

// The cases are tried in order. An up-to-date history without a load year falls through to the age
// test, where 20 weekdays still select the 20-day file and 21 select the 250-day file.
TDscKLineChoice ChooseDscDayFile(const TDscDayHistory& held, int lastRecDate)
{
    if (held.empty)
        return {TDscKLineKind::Days250};
    if (held.upToDate && held.loadYear > 0)
        return {TDscKLineKind::Year, held.loadYear};
    const int weekdays = ZorShare100::TTimeUtil::AbsValidDaysBetween(static_cast<int>(held.newestDate), lastRecDate);
    return {weekdays < TwentyDayFileReach ? TDscKLineKind::Days20 : TDscKLineKind::Days250};
}

// Compares month and day only, without the year. For recDate 20240315 the day before is 20240314,
// giving 314; a newest bar of 03141500 also gives 314, so no file is needed.
bool NeedsDscFiveMinuteFile(const THisData& held, int recDate)
{
    if (held.empty())
        return true;
    // The mark has to come off before the division, which then cuts hhmm from mmddhhmm.
    const std::uint32_t newestDay = held.back().Date % NoOlderDataMark / 10000;
    const int dayBefore = ZorShare100::TTimeUtil::PrevLongwordDate(recDate) % 10000;
    return static_cast<int>(newestDay) != dayBefore;
}

// Both handlers keep their own copy of the receiver, so the caller's may go away, but whatever it
// captured must live as long as the role can raise events.
void AttachDscReceiver(qpl::TQPLAsynDownFileRole& role, TDscReceiver receiver, bool onlyExistingFiles)
{
    role.SetOnReciveAFile([receiver, onlyExistingFiles](auto*, const QString& serverFile, const QString& localFile,
                                                        auto) {
        // Disk arrivals carry an empty stream and false, which tells the receiver to read the
        // local file itself.
        if (!onlyExistingFiles || QFileInfo(localFile).isFile())
            receiver(serverFile, localFile, {}, false);
    });
    role.SetOnReciveStearm([receiver](auto*, const QString& serverFile, const QString& localFile, auto,
                                      const QByteArray& stream) { receiver(serverFile, localFile, stream, true); });
}

QString DscReceivedName(const QString& serverFile, const QString& localFile)
{
    return localFile.isEmpty() ? serverFile : localFile;
}

// An empty stream is still content, and so is a local file of zero bytes; only a failed open or a
// short read gives nothing.
std::optional<QByteArray> DscReceivedContent(const QString& localFile, const QByteArray& stream, bool isStream)
{
    if (isStream)
        return stream;
    QFile file(localFile);
    if (!classlib::openRegularFile(file))
        return std::nullopt;
    QByteArray bytes = file.read(file.size());
    // A partial read is rejected here, so a truncated buffer does not reach the packet readers.
    if (bytes.size() != file.size())
        return std::nullopt;
    return bytes;
}

// The handlers capture this and call the module, not the feed's receivers directly, because the
// module turns an event into a name and bytes. Both roles skip disk events whose local file does
// not exist.
TMultiMarketFeed::TMultiMarketFeed(TQuoteStore& store)
    : store_(store),
      kLineFiles_(MakeFileRole(QStringLiteral("ZX_DscKLine"))),
      fiveMinuteFiles_(MakeFileRole(QStringLiteral("ZX_DscMinKLine")))
{
    AttachDscReceiver(
        *kLineFiles_,
        [this](const QString& serverFile, const QString& localFile, const QByteArray& stream, bool isStream) {
            store_.ReciveDscKLineDayData(serverFile, localFile, stream, isStream);
        },
        true);
    AttachDscReceiver(
        *fiveMinuteFiles_,
        [this](const QString& serverFile, const QString& localFile, const QByteArray& stream, bool isStream) {
            store_.ReciveDscKLine5MinData(serverFile, localFile, stream, isStream);
        },
        true);
}

// Defined here because destroying the unique_ptr members needs the complete role type, which the
// header only declares.
TMultiMarketFeed::~TMultiMarketFeed() = default;

void TMultiMarketFeed::StopEvents()
{
    StopFileRoleEvents(*kLineFiles_);
    StopFileRoleEvents(*fiveMinuteFiles_);
}

// Works from the history held at the time of the call and does not wait for the download; the bars
// arrive later through the receivers. An unknown code number leaves his null, which counts as
// nothing held.
bool TMultiMarketFeed::ReqDscHistoryData(int codeNum, THistoryPeriod period, int marketType)
{
    if (!IsDayPeriod(period) && !IsMinuteBarPeriod(period))
        return false;
    if (marketType < 0)
        marketType = store_.GetMarketType(codeNum);
    const QString codeCNum = store_.GetCodeCNum(codeNum);
    const TBaseDataPtr object = store_.LookUp(codeNum);
    IHisData2Ptr his;
    if (const auto index = std::dynamic_pointer_cast<TIndexData>(object))
        his = index->GetHistoryData(period);
    else if (const auto stock = std::dynamic_pointer_cast<TStockData>(object))
        his = stock->GetHistoryData(period);

    // Week and month requests look at the day array too, so all three periods lead to the same
    // choice of file.
    if (IsDayPeriod(period)) {
        TDscDayHistory held;
        if (his) {
            const THisData days = his->GetDayHisData();
            const THisDataInfo info = his->GetDayHisInfo();
            held = {days.empty(), days.empty() ? 0 : days.back().Date, info.UpToDate, +info.LoadYear};
        }
        const TDscKLineChoice choice = ChooseDscDayFile(held, store_.GetLastRecDate());
        // A market type without a folder, or a code that is not plain, yields no file; nothing is
        // sent, yet the request still answers true.
        if (const auto file = DscKLineFileOf(marketType, codeCNum, choice.kind, choice.year))
            SendDscFile(*kLineFiles_, *file);
        return true;
    }
    // A missing history is passed as an empty one, which asks for the file.
    if (!NeedsDscFiveMinuteFile(his ? his->GetMinHisData() : THisData{}, store_.GetRecDate()))
        return false;
    if (const auto file = DscKLineFileOf(marketType, codeCNum, TDscKLineKind::FiveMinutes20))
        SendDscFile(*fiveMinuteFiles_, *file);
    return true;
}

void SendDscFile(qpl::TQPLAsynDownFileRole& role, const TDscFile& file)
{
    if (file.localFile.isEmpty())
        role.SendCommand(file.serverFile, 0, 0);
    else
        role.SendCommand(file.serverFile, file.localFile, 0, 0);
}

// The name's own market is tried first. "60_ABC.Dat" looks up 60, then 61, then 62, and the first
// match wins, so a code held under two of these markets resolves to the earlier one.
TBaseDataPtr TMultiMarketFeed::ObjectOfFile(const QString& fileName) const
{
    const std::optional<TDscFileName> name = ParseDscFileName(fileName);
    if (!name)
        return nullptr;
    if (TBaseDataPtr object = store_.LookUp(name->market, name->code))
        return object;
    // The international indexes share the prefix of the Americas'.
    if (name->market != u"60")
        return nullptr;
    for (const char* market : {"61", "62"})
        if (TBaseDataPtr object = store_.LookUp(QString::fromLatin1(market), name->code))
            return object;
    return nullptr;
}

// Parsing finishes before the merge starts, so an exception from a damaged packet leaves the
// history untouched. The save queue is handed on with the day bars; the five-minute merge gets
// none.
void TMultiMarketFeed::ReciveDscKLineDayData(const QString& fileName, const QByteArray& content)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReciveDscKLineDayData"), [&] {
        std::lock_guard lock(store_.ModuleLock);
        const TBaseDataPtr object = ObjectOfFile(fileName);
        if (!object)
            return;
        const THisData bars = ReadDscBars(content, TDscBarDates::Day);
        if (!bars.empty())
            MergeHistoryData(*object, bars, store_.HisSaveQueue());
    });
}

void TMultiMarketFeed::ReciveDscKLine5MinData(const QString& fileName, const QByteArray& content)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReciveDscKLine5MinData"), [&] {
        std::lock_guard lock(store_.ModuleLock);
        const TBaseDataPtr object = ObjectOfFile(fileName);
        if (!object)
            return;
        THisData bars;
        // Read errors are caught here to log a message of their own; other exceptions go on to
        // RunGuarded.
        try {
            bars = ReadDscBars(content, TDscBarDates::FiveMinute);
        } catch (const std::exception& error) {
            ZorPlugInterface::WriteDebug(
                QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ReciveDscKLine5MinData 多市场5分钟历史数据错误!错误信息:") +
                QString::fromUtf8(error.what()));
            return;
        }
        if (!bars.empty())
            MergeMinHistoryData(*object, bars);
    });
}

// The packet is parsed as an argument of apply, so a file that fails to read changes nothing and
// posts no notice.
void TMultiMarketFeed::ReciveDscMinuteData(const QString& fileName, const QByteArray& content)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReciveDscMinuteData"), [&] {
        std::lock_guard lock(store_.ModuleLock);
        const TBaseDataPtr object = ObjectOfFile(fileName);
        if (!object)
            return;
        const int codeNum = object->CodeNum;
        // A file no newer than the one applied last leaves the series as it is.
        const auto apply = [&](auto& quote, auto minutes, ZorCommandKey::TChangeKey notice) {
            const QDateTime applied = appliedMinutes_.value(codeNum);
            const bool newer = minutes.last.isValid() && (!applied.isValid() || minutes.last > applied);
            // An object without data takes any file, even one without records. After that only a
            // later moment counts: with 10:15 applied, another 10:15 file is skipped and 10:16 is
            // taken.
            if (!quote.GetHaveData() || newer) {
                // The moment is recorded before minutes is moved from on the next line; swapping
                // the two would store a moved-from value.
                appliedMinutes_.insert(codeNum, minutes.last);
                ApplyMinutes(quote, std::move(minutes));
            }
            PostChange(notice, codeNum);
        };
        if (const auto index = std::dynamic_pointer_cast<TIndexData>(object))
            apply(*index, ReadDscIndexMinutes(content, ActiveSlotCount(), ActiveSlotOf), ZorCommandKey::CKIndexData);
        else if (const auto stock = std::dynamic_pointer_cast<TStockData>(object))
            apply(*stock, ReadDscStockMinutes(content, ActiveSlotCount(), ActiveSlotOf), ZorCommandKey::CKStockData);
    });
}

// Takes the module lock first and the object lock second; code that needs both must keep this
// order to avoid a deadlock. A notice is posted only when the file held a record.
void TMultiMarketFeed::ZX_DscNowRecv(const QString& fileName, const QByteArray& content)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ZX_DscNowReciveAFile"), [&] {
        std::lock_guard lock(store_.ModuleLock);
        const TBaseDataPtr object = ObjectOfFile(fileName);
        if (!object || object->CodeNum == 0)
            return;
        // The held record is read and replaced as one step: no snapshot reply
        // may land in between.
        std::lock_guard objectLock(object->ObjectLock());
        if (const auto index = std::dynamic_pointer_cast<TIndexData>(object)) {
            if (const auto now = ReadDscIndexNow(content, index->GetNowData())) {
                index->SetNowData(*now);
                PostChange(ZorCommandKey::CKIndexData, index->CodeNum);
            }
        } else if (const auto stock = std::dynamic_pointer_cast<TStockData>(object)) {
            if (const auto now = ReadDscStockNow(content, stock->GetNowData())) {
                stock->SetNowData(*now);
                PostChange(ZorCommandKey::CKStockData, stock->CodeNum);
            }
        }
    });
}

}  // namespace QuoteStore
