/*
 * Owns the stock and index caches of past days and keeps them in step with one file per security
 * on disk. Days arrive as messages, compressed files or ready slot arrays; they are converted
 * first, then StoreDays puts them into the cache, saves the security and announces the change.
 * Cache access is under the store's module lock. Saving takes the file lock before letting the
 * module lock go, so disk work does not hold up the rest of the store.
 */
#include "QuoteStore/minutes/detail/MultDayStore.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/minutes/detail/MinuteReplies.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ChinaClock.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace QuoteStore {

namespace {


// The past days are those before the record date, or before today in China
// while the record date is not known.
int PastDaysLimit(int recDate)
{
    // Written as yyyyMMdd a date grows with the calendar, so it compares with the trading days as
    // a plain integer. The day is China's, whatever time zone the computer is set to.
    return recDate > 0 ? recDate : classlib::chinaToday().toString(QStringLiteral("yyyyMMdd")).toInt();
}

// Nine days of the largest record, of every security a cache may hold.
constexpr qint64 LargestFile = qint64(MultDayMaxEntries) * sizeof(TMultDayIndexDataItem);

// For an index, 9 gives Sz and 19 gives Sh. For stocks, loading takes 0 to 8 as Sz and 10 to 18 as
// Sh, and saving extends the ranges to 9 and 19. Other types have no folder and so no file.
const char* ExchangeFolder(int marketType, TMultDayStore::TKind kind, TMultDayStore::TUse use)
{
    using TKind = TMultDayStore::TKind;
    if (kind == TKind::Index)
        return marketType == 9 ? "Sz" : marketType == 19 ? "Sh" : nullptr;
    const int last = use == TMultDayStore::TUse::Load ? 8 : 9;
    if (marketType >= 0 && marketType <= last)
        return "Sz";
    if (marketType >= 10 && marketType <= 10 + last)
        return "Sh";
    return nullptr;
}

// Empty while no path service is set, in which case FilePath gives no path and nothing is loaded
// or saved.
QString DataFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkDataPath() : QString();
}

QString RoutineOf(TMultDayStore::TKind kind, const char* stockName, const char* indexName)
{
    return QString::fromLatin1(kind == TMultDayStore::TKind::Stock ? stockName : indexName);
}

}  // namespace

std::optional<QString> TMultDayStore::FilePath(const QString& dataFolder, int codeNum, int marketType, TKind kind,
                                               TUse use)
{
    const char* exchange = ExchangeFolder(marketType, kind, use);
    if (!exchange || dataFolder.isEmpty() || codeNum < 0)
        return std::nullopt;
    // The differing endings keep the stock and index records apart, as their sizes differ and one
    // does not read as the other.
    const QString name = QStringLiteral("SecuData/Old/MultDay/%1/%2%3")
                             .arg(QString::fromLatin1(exchange), IntCodeNumToStr(codeNum),
                                  kind == TKind::Stock ? QStringLiteral(".Dat") : QStringLiteral(".Dat2"));
    return classlib::safeJoinWithoutLinks(dataFolder, name);
}

// Runs the body on the cache of the kind. It is compiled for both cache types and must return the
// same type for each. The caller holds the module lock.
template <typename Body>
decltype(auto) TMultDayStore::WithCache(TKind kind, Body&& body)
{
    if (kind == TKind::Stock)
        return body(stock_);
    return body(index_);
}

std::vector<int> TMultDayStore::PastDays(std::span<const int> tradingDays, int recDate)
{
    return NewestDaysBefore(tradingDays, PastDaysLimit(recDate));
}

// Reserves the days under the lock, then loads the saved ones. The inner block ends the lock
// first, so that Load can read from disk without it.
void TMultDayStore::AddDays(TKind kind, int codeNum, std::span<const int> tradingDays, int recDate)
{
    const int before = PastDaysLimit(recDate);
    {
        std::lock_guard lock(store_.ModuleLock);
        WithCache(kind, [&](auto& cache) { cache.AddDays(codeNum, tradingDays, before); });
    }
    Load(kind, codeNum);
}

bool TMultDayStore::Load(TKind kind, int codeNum)
{
    const std::optional<QString> path =
        FilePath(DataFolder(), codeNum, store_.GetMarketType(codeNum), kind, TUse::Load);
    // A security without a saved file is an ordinary case and is not reported, unlike a file that
    // cannot be read.
    if (!path || !QFileInfo(*path).isFile())
        return false;
    return ZorPlugInterface::Guarded(storePackage(), storeUnit(), RoutineOf(kind, "LoadMultstockMinuteDate", "LoadMultIndexMinuteDate"),
                                     [&] {
        QFile file(*path);
        if (!classlib::openRegularFile(file) || file.size() > LargestFile)
            throw std::runtime_error("cannot read " + path->toStdString());
        // Reading is bounded too, as the file may grow after the size test. The one extra byte
        // keeps such a file from looking like one of exactly the limit.
        const QByteArray bytes = file.read(LargestFile + 1);
        // Taken after the disk read, so the lock covers just the check of the bytes and their
        // placing in the cache.
        std::lock_guard lock(store_.ModuleLock);
        if (!WithCache(kind, [&](auto& cache) { return cache.Load(bytes); }))
            throw std::runtime_error("not a multi-day file: " + path->toStdString());
        return true;
    }, false);
}

// A unique_lock is needed, because SaveReleasing gives the lock up halfway.
void TMultDayStore::Save(TKind kind, int codeNum)
{
    std::unique_lock lock(store_.ModuleLock);
    SaveReleasing(lock, kind, codeNum);
}

// The caller passes the module lock held and gets it back released, also when there is nothing to
// write. The security's records are copied under that lock, and the file is written from the copy
// with just the file lock held.
void TMultDayStore::SaveReleasing(std::unique_lock<std::recursive_mutex>& moduleLock, TKind kind, int codeNum)
{
    const std::optional<QString> path =
        FilePath(DataFolder(), codeNum, store_.GetMarketType(codeNum), kind, TUse::Save);
    const QByteArray bytes = WithCache(kind, [&](const auto& cache) { return cache.FileOf(codeNum); });
    // Taken before the module lock is let go, so that the files are written
    // in the order the cache changed.
    std::lock_guard writing(fileWriteLock_);
    moduleLock.unlock();
    // A cache no longer holding the security must not empty its saved days.
    if (!path || bytes.isEmpty())
        return;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), RoutineOf(kind, "SaveMultMinuteStockData", "SaveMultMinuteIndexData"),
                                 [&] {
        QString error;
        // The folder may not exist before the first save, so it is made first. Failure of either
        // step is reported with the path.
        if (!QDir().mkpath(QFileInfo(*path).path()) || !classlib::saveFileSafely(*path, bytes, &error))
            throw std::runtime_error("cannot write " + path->toStdString() + ": " + error.toStdString());
    });
}

// Changes the cache in memory; the saved files keep their days and can be loaded again after
// AddDays.
void TMultDayStore::SetLength(TKind kind, int length)
{
    std::lock_guard lock(store_.ModuleLock);
    WithCache(kind, [&](auto& cache) { cache.SetLength(length); });
}

// The common path of all received days. The test that the security is held and the storing share
// one lock, so it cannot be removed in between by code that keeps to that lock. If storing throws,
// nothing is saved or announced.
template <typename IsHeld, typename Store>
void TMultDayStore::StoreDays(TKind kind, int codeNum, IsHeld isHeld, Store store)
{
    std::unique_lock lock(store_.ModuleLock);
    if (codeNum == 0 || !isHeld())
        return;
    store();
    SaveReleasing(lock, kind, codeNum);
    // Posted after SaveReleasing has let the module lock go, so a listener on another thread can
    // read the new day at once.
    PostChange(ZorCommandKey::CKHisReal, codeNum);
}

// Converts the message before the lock is taken, so a faulty reply fails without touching the
// cache. The single day is wrapped in an array to share ReceivePastDays with callers that bring
// several.
void TMultDayStore::ReceiveQPLDay(TKind kind, int codeNum, int date, const qpl::TDFieldSet& reply)
{
    if (codeNum == 0)
        return;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(),
                                 RoutineOf(kind, "ReceiveQPLMultMinuteStockData", "ReceiveMultMinuteIndexData"), [&] {
        if (kind == TKind::Stock) {
            const TStockPastDay day[] = {{date, ConvertQPLToStockPastDay(reply)}};
            ReceivePastDays(codeNum, day);
        } else {
            const TIndexPastDay day[] = {{date, ConvertQPLToIndexPastDay(reply)}};
            ReceivePastDays(codeNum, day);
        }
    });
}

// Like ReceiveQPLDay, but the day comes as a compressed file. One that is too short or holds a bad
// figure throws, so the guard ends the work with the cache unchanged.
void TMultDayStore::ReceiveDayFile(TKind kind, int codeNum, int date, QByteArrayView stream)
{
    if (stream.isEmpty() || codeNum == 0)
        return;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(),
                                 RoutineOf(kind, "ReceiveMultMinuteStockData", "ReceiveMultMinuteIndexData"), [&] {
        const auto unread = [] { return std::runtime_error("the day file does not read"); };
        if (kind == TKind::Stock) {
            const std::optional<TStockDaySlots> day = ReadStockPastDayFile(stream);
            if (!day)
                throw unread();
            // A stock's day may belong to an object of either list.
            StoreDays(kind, codeNum, [&] { return store_.LookUp(codeNum) != nullptr; },
                      [&] { stock_.StoreDay(codeNum, date, *day); });
        } else {
            const std::optional<TIndexDaySlots> read = ReadIndexPastDayFile(stream);
            if (!read)
                throw unread();
            const TIndexPastDay day[] = {{date, *read}};
            ReceivePastDays(codeNum, day);
        }
    });
}

// Goes through StoreHongKongDay, which fits the longer Hong Kong day into the part of a stock
// record set aside for it. The security may be of either list.
void TMultDayStore::ReceiveHongKongDay(int codeNum, int date, std::span<const TStockMinuteDataItem> day)
{
    StoreDays(TKind::Stock, codeNum, [&] { return store_.LookUp(codeNum) != nullptr; },
              [&] { stock_.StoreHongKongDay(codeNum, date, day); });
}

// All the days go in under one lock, followed by a single save and a single change notice. There
// is no guard here: an oversized day throws through to the caller.
void TMultDayStore::ReceivePastDays(int codeNum, std::span<const TStockPastDay> days)
{
    StoreDays(TKind::Stock, codeNum, [&] { return store_.StockList.LookUp(codeNum) != nullptr; }, [&] {
        for (const TStockPastDay& day : days)
            stock_.StoreDay(codeNum, day.Date, day.Slots);
    });
}

// Asks the index list alone, so a code held just as a stock is ignored.
void TMultDayStore::ReceivePastDays(int codeNum, std::span<const TIndexPastDay> days)
{
    StoreDays(TKind::Index, codeNum, [&] { return store_.IndexList.LookUp(codeNum) != nullptr; }, [&] {
        for (const TIndexPastDay& day : days)
            index_.StoreDay(codeNum, day.Date, day.Slots);
    });
}

// The batch form of ReceiveHongKongDay, with one save for the whole span instead of one for each
// day.
void TMultDayStore::ReceivePastDays(int codeNum, std::span<const THongKongPastDay> days)
{
    StoreDays(TKind::Stock, codeNum, [&] { return store_.LookUp(codeNum) != nullptr; }, [&] {
        for (const THongKongPastDay& day : days)
            stock_.StoreHongKongDay(codeNum, day.Date, day.Slots);
    });
}

// The copy is made inside the callback, thus under the lock, and can then be used freely without
// it.
TMultDayStockData TMultDayStore::StockDays() const
{
    TMultDayStockData days;
    ReadStockDays([&days](const TMultDayStockData& cache) { days = cache; });
    return days;
}

TMultDayIndexData TMultDayStore::IndexDays() const
{
    TMultDayIndexData days;
    ReadIndexDays([&days](const TMultDayIndexData& cache) { days = cache; });
    return days;
}

// The reference is good during the call and no longer, since AddDays or SetLength may move the
// records afterwards. The module lock is recursive, so the body may call store methods that take
// it again on the same thread.
void TMultDayStore::ReadStockDays(const std::function<void(const TMultDayStockData&)>& body) const
{
    std::lock_guard lock(store_.ModuleLock);
    body(stock_.Days());
}

void TMultDayStore::ReadIndexDays(const std::function<void(const TMultDayIndexData&)>& body) const
{
    std::lock_guard lock(store_.ModuleLock);
    body(index_.Days());
}

}  // namespace QuoteStore
