/*
 * Joins the history request roles to the quote store. AttachHandlers wires each entry of
 * HistoryRoleDefs twice: its builder fills the outgoing message, and its reply kind decides how
 * the answer is read. Bar replies are converted and merged into the history container of one
 * security, while past-day replies, date-list replies and downloaded day files go on as minute
 * data. The reply and file handlers do their work inside RunGuarded, under a routine name of their
 * own. A bar merge holds ModuleLock and then the object lock from the conversion to the end of the
 * merge.
 */
#include "QuoteStore/historyfeed/detail/HistoryFeed.h"

#include "classlib/RegularFile.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/historyfeed/detail/HistoryParams.h"
#include "QuoteStore/minutes/detail/MultDayStore.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFile>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace QuoteStore {

namespace {

// Sequence name handed to the store's four range and count builders. PastDayParams writes the same
// name from a literal of its own.
const QString SecuritySequence = QStringLiteral("HISDATA_SECUCODESEQ");
const QString ErrCode = QStringLiteral("ErrCode");

// Added to the plain code of an A+H security to form its code number: code 700 becomes 3000700.
constexpr int AHPrefix = 3000000;
// A past day's file is a few kilobytes; anything near this is no such file.
constexpr qint64 LargestPastDayFile = 4 * 1024 * 1024;

const std::vector<TDataRoleDef>& DataRoleDefs()
{
    // Built on the first call and kept from then on, so the reference handed out stays valid.
    static const std::vector<TDataRoleDef> defs = [] {
        std::vector<TDataRoleDef> roles;
        for (const THistoryRoleDef& def : HistoryRoleDefs())
            roles.push_back(def.role);
        return roles;
    }();
    return defs;
}

// How a handler names itself, and the line it logs for a failed reply
// (none: a failed reply passes silently).
struct THandlerText {
    const char* routine;
    const char* failure = nullptr;
    // Puts the store's current code number between the failure line and the error text. It has no
    // effect while failure is null.
    bool withCurrentCode = false;
};

// Kinds that get only a routine name leave failure null, so Succeeded turns their failed replies
// away without a log line.
THandlerText TextOf(THistoryReply kind)
{
    switch (kind) {
    case THistoryReply::Day:
        return {"QPL_HQ_HisEndDataUpdate", "QuoteStore.bpl->QPL_HQ_HisEndDataUpdate->", true};
    case THistoryReply::AHDay:
        return {"QPL_HQ_AHHISEndDataUpdate"};
    case THistoryReply::Minute:
        return {"QPL_HQ_MINHISEndDataUpdate"};
    case THistoryReply::AHMinute:
        return {"QPL_HQ_AHMINHISEndDataUpdate"};
    case THistoryReply::Week:
        return {"QPL_HQ_HIS_WEEKEndDataUpdate", "QuoteStore.bpl->QPL_HQ_HIS_WEEKEndDataUpdate->", true};
    case THistoryReply::Month:
        return {"QPL_HQ_HIS_MONTHEndDataUpdate"};
    case THistoryReply::AHMonth:
        return {"QPL_HQ_SZAHHis_MonthEndDataUpdate", "QuoteStore.bpl->QPL_HQ_SZAHHis_MonthEndDataUpdate->", true};
    // The stock handler writes the index handler's line.
    case THistoryReply::PastStockDays:
        return {"tdQPL_HQ_HISTMINUTEREALEndDataUpdate", "QuoteStore.bpl->tdQPL_HQ_INDEXHISTMINUTEREALEndDataUpdate->"};
    case THistoryReply::PastIndexDays:
        return {"tdQPL_HQ_INDEXHISTMINUTEREALEndDataUpdate",
                "QuoteStore.bpl->tdQPL_HQ_INDEXHISTMINUTEREALEndDataUpdate->"};
    case THistoryReply::PastAHDays:
        return {"tdQPL_HQ_AHHISTMINUTEREALEndDataUpdate", "QuoteStore.bpl->tdQPL_HQ_AHHISTMINUTEREALEndDataUpdate->"};
    case THistoryReply::DateListDay:
        return {"QPL_HQ_HisRealEndDataUpdate"};
    case THistoryReply::AHDateListDay:
        return {"QPL_HQ_AHHISREALEndDataUpdate"};
    }
    // Reached only by a value that no case lists; the guard still gets a routine name then.
    return {"HistoryEndDataUpdate"};
}

// Week is absent here because one reply kind serves both sorts of security; OnBarReply settles
// that case by market type.
bool IsAHReply(THistoryReply kind)
{
    return kind == THistoryReply::AHDay || kind == THistoryReply::AHMinute || kind == THistoryReply::AHMonth ||
           kind == THistoryReply::PastAHDays || kind == THistoryReply::AHDateListDay;
}

// AHDay keeps a type of its own, but PeriodOf and the merge switch both send it through their
// default branch, as day data. The past-day and date-list kinds do not come through here, since
// OnReply routes them elsewhere.
THisDataType DataTypeOf(THistoryReply kind)
{
    switch (kind) {
    case THistoryReply::AHDay:
        return THisDataType::AHDay;
    case THistoryReply::Minute:
    case THistoryReply::AHMinute:
        return THisDataType::Minute;
    case THistoryReply::Week:
        return THisDataType::Week;
    case THistoryReply::Month:
    case THistoryReply::AHMonth:
        return THisDataType::Month;
    default:
        return THisDataType::Day;
    }
}

THistoryPeriod PeriodOf(THisDataType type)
{
    switch (type) {
    case THisDataType::Minute:
        return THistoryPeriod::Min5;
    case THisDataType::Week:
        return THistoryPeriod::Week;
    case THisDataType::Month:
        return THistoryPeriod::Month;
    default:
        return THistoryPeriod::Day;
    }
}

// False, with the failure logged as the handler logs it, for a failed reply.
bool Succeeded(const THandlerText& text, const qpl::TDFieldSet& reply, TQuoteStore& store)
{
    // Zero is the one value that counts as success; with any other the callers return before they
    // read the security.
    const std::uint32_t error = reply.GetUInt32(ErrCode);
    if (error == 0)
        return true;
    if (text.failure)
        ZorPlugInterface::WriteDebug(QString::fromUtf8(text.failure) +
                                     (text.withCurrentCode ? store.GetCurCodeNum() : QString()) +
                                     QStringLiteral("数据返回错误:") + QString::number(error));
    return false;
}

int CodeNumOf(const TReplySecurity& security, bool isAH)
{
    return isAH ? AHPrefix + security.code : Level1CodeNum(security);
}

// An empty result stands for a file that could not be opened or is too large, and OnPastDayFile
// then does nothing. The read repeats the size limit, so a file that grows after the check still
// yields no more than that many bytes.
QByteArray ReadPastDayFile(const QString& localFile)
{
    QFile file(localFile);
    if (!classlib::openRegularFile(file) || file.size() > LargestPastDayFile)
        return {};
    return file.read(LargestPastDayFile);
}

}  // namespace

// The callback given to requests_ reaches roles_ through this at the time it is called, so it must
// not run before roles_ has been constructed.
THistoryFeed::THistoryFeed(TQuoteStore& store, TMultDayStore& multDay)
    : store_(store),
      multDay_(multDay),
      requests_(store, [this](const QString& role, const QString& params) { roles_.Send(role, params); }),
      pastDayFiles_(MakeFileRole(QStringLiteral("QPL_HQ_HisRealFile"))),
      ahPastDayFiles_(MakeFileRole(QStringLiteral("QPL_HQ_AhHisRealFile"))),
      roles_(DataRoleDefs())
{
    AttachHandlers();
}

THistoryFeed::~THistoryFeed() = default;

// Covers both sources wired by AttachHandlers, the data roles and the two file roles. Their
// handlers hold a plain pointer to this feed, so events must have stopped before the feed goes
// away.
void THistoryFeed::StopEvents()
{
    roles_.StopEvents();
    StopFileRoleEvents(*pastDayFiles_);
    StopFileRoleEvents(*ahPastDayFiles_);
}

void THistoryFeed::AttachHandlers()
{
    for (const THistoryRoleDef& def : HistoryRoleDefs()) {
        const QString name = QString::fromLatin1(def.role.name);
        // The closures below copy builder and reply kind out of def and keep only those and this,
        // so they do not depend on the loop's reference.
        roles_.Role(name).SetOnAPPParamEvent(
            [this, builder = def.builder](qpl::TDMessage& msg, const QString& params, bool& handled) {
                // The result is inverted: a filled message leaves handled false, while a request
                // that BuildRequest refuses sets it to true.
                handled = !BuildRequest(builder, msg, params);
            });
        roles_.Attach(name, [this, kind = def.reply](const qpl::TDMessage& reply) { OnReply(kind, reply); });
    }
    // A file role can deliver a past day as a path or as bytes. Both callbacks end in
    // OnPastDayFile, where a null stream means that the content has to be read from the local
    // file.
    for (const bool isAH : {false, true}) {
        qpl::TQPLAsynDownFileRole& role = isAH ? *ahPastDayFiles_ : *pastDayFiles_;
        role.SetOnReciveAFile([this, isAH](qpl::TQPLAsynDownFileRole*, const QString&, const QString& localFile,
                                           ZorCommandKey::GETFILEERROR) { OnPastDayFile(isAH, localFile, nullptr); });
        role.SetOnReciveStearm([this, isAH](qpl::TQPLAsynDownFileRole*, const QString&, const QString& localFile,
                                            ZorCommandKey::GETFILEERROR, const QByteArray& stream) {
            OnPastDayFile(isAH, localFile, &stream);
        });
    }
}

bool THistoryFeed::BuildRequest(THistoryBuilder builder, qpl::TDMessage& msg, const QString& params) const
{
    // Passed to the parameter builders so that they can translate market types without knowing the
    // store.
    const auto toServer = [this](int marketType) { return store_.ConvertZORtoQPLMarketType(marketType); };
    switch (builder) {
    case THistoryBuilder::Range:
        store_.HISDATA_APPParamEventEX(msg, params, SecuritySequence);
        return true;
    case THistoryBuilder::RangeExType:
        store_.HISDATA_APPParamEvent(msg, params, SecuritySequence);
        return true;
    case THistoryBuilder::Count:
        store_.HISDATA_DATALIST_APPParamEvent(msg, params, SecuritySequence);
        return true;
    case THistoryBuilder::CountExType:
        store_.HISDATACount_APPParamEvent(msg, params, SecuritySequence);
        return true;
    case THistoryBuilder::MinuteRange:
        MinuteRangeParams(msg, params, toServer);
        return true;
    // The one builder that can refuse: parameters with an empty first part give false, and the
    // message stays as it was.
    case THistoryBuilder::PastDay:
        return PastDayParams(msg, params, toServer);
    case THistoryBuilder::DateList:
        DateListParams(msg, params, toServer);
        return true;
    }
    return false;
}

void THistoryFeed::OnReply(THistoryReply kind, const qpl::TDFieldSet& reply)
{
    switch (kind) {
    case THistoryReply::PastStockDays:
    case THistoryReply::PastIndexDays:
    case THistoryReply::PastAHDays:
        OnPastDaysReply(kind, reply);
        return;
    case THistoryReply::DateListDay:
    case THistoryReply::AHDateListDay:
        OnDateListReply(kind, reply);
        return;
    default:
        OnBarReply(kind, reply);
        return;
    }
}

void THistoryFeed::OnBarReply(THistoryReply kind, const qpl::TDFieldSet& reply)
{
    const THandlerText text = TextOf(kind);
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QString::fromLatin1(text.routine), [&] {
        if (!Succeeded(text, reply, store_))
            return;
        // An A+H day reply without a bar list ends here, before its security is read.
        if (kind == THistoryReply::AHDay && !reply.IsHasField(QStringLiteral("HISLIST")))
            return;
        const TReplySecurity security = ReadReplySecurity(reply, store_);
        // The week roles serve A+H securities too.
        const bool isAH = IsAHReply(kind) || (kind == THistoryReply::Week && store_.IsAHCodeByType(security.marketType));
        ReceiveQPLHistoryData(CodeNumOf(security, isAH), DataTypeOf(kind), reply, security.marketType);
    });
}

// Finds the object by code number, in IndexList or StockList according to the market type, then
// converts the reply and merges the bars. A negative marketType is replaced by the store's own
// lookup. An unknown code ends the call before a lock is taken.
void THistoryFeed::ReceiveQPLHistoryData(int codeNum, THisDataType type, const qpl::TDFieldSet& reply, int marketType)
{
    // Values outside this range are dropped here, because PeriodOf and the merge switch would
    // otherwise take them for day data.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > static_cast<int>(THisDataType::Month))
        return;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveQPLHistoryData"), [&] {
        const int market = marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
        const TBaseDataPtr object = store_.IsIndexCodeByType(market) ? store_.IndexList.LookUp(codeNum)
                                                                     : store_.StockList.LookUp(codeNum);
        if (!object)
            return;
        // The day merge queues the security for saving under ModuleLock, which
        // comes before the object lock.
        std::lock_guard moduleLock(store_.ModuleLock);
        // Held over both steps: the conversion writes the stop-bit state into the container and
        // the merge adds the bars, so no other holder of this lock comes between the two.
        std::lock_guard objectLock(object->ObjectLock());
        const THistoryPeriod period = PeriodOf(type);
        const THisData items = ConvertQPLToHisData(reply, *object->GetHisData2(), period);
        // Also the way out for a reply without a bar list, which converts to an empty series.
        if (items.empty())
            return;
        switch (type) {
        case THisDataType::Minute:
            MergeMinHistoryData(*object, items);
            break;
        case THisDataType::Week:
            MergeWeekHistoryData(*object, items);
            break;
        case THisDataType::Month:
            MergeMonthHistoryData(*object, items);
            break;
        // Takes Day and AHDay. This is the only merge given the save queue, and so the only one
        // that needs ModuleLock.
        default:
            MergeHistoryData(*object, items, store_.HisSaveQueue());
            break;
        }
    });
}

// The vectors returned by the readers are temporaries that live until the ReceivePastDays call
// ends, so the spans are valid for that call only.
void THistoryFeed::OnPastDaysReply(THistoryReply kind, const qpl::TDFieldSet& reply)
{
    const THandlerText text = TextOf(kind);
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QString::fromLatin1(text.routine), [&] {
        if (!Succeeded(text, reply, store_))
            return;
        const TReplySecurity security = ReadReplySecurity(reply, store_);
        const int codeNum = CodeNumOf(security, IsAHReply(kind));
        // The readers leave out an entry of the record date, so the running day does not enter the
        // cache as a past day.
        const int today = store_.GetRecDate();
        // Each reader takes the reply whole before the cache changes.
        if (kind == THistoryReply::PastAHDays)
            multDay_.ReceivePastDays(codeNum, std::span<const THongKongPastDay>(ReadPastHongKongDays(reply, today)));
        else if (kind == THistoryReply::PastIndexDays)
            multDay_.ReceivePastDays(codeNum, std::span<const TIndexPastDay>(ReadPastIndexDays(reply, today)));
        else
            multDay_.ReceivePastDays(codeNum, std::span<const TStockPastDay>(ReadPastStockDays(reply, today)));
    });
}

void THistoryFeed::OnDateListReply(THistoryReply kind, const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QString::fromLatin1(TextOf(kind).routine), [&] {
        if (reply.GetUInt32(ErrCode) != 0)
            return;
        // The date stands on the reply itself, so one reply carries the minutes of a single day.
        const auto date = static_cast<int>(reply.GetUInt32(QStringLiteral("Date")));
        if (date == store_.GetRecDate())
            return;
        const TReplySecurity security = ReadReplySecurity(reply, store_);
        const int codeNum = CodeNumOf(security, IsAHReply(kind));
        // An A+H reply takes the stock path whatever its market type says; only the others are
        // split into index and stock.
        if (!IsAHReply(kind) && IsIndexByType(security.marketType))
            store_.ReceiveQPLMultMinuteIndexData(codeNum, date, reply);
        else
            store_.ReceiveQPLMultMinuteStockData(codeNum, date, reply);
    });
}

void THistoryFeed::OnPastDayFile(bool isAH, const QString& localFile, const QByteArray* stream)
{
    const QString routine = isAH ? QStringLiteral("QPL_HQ_AhHisRealFileRecv") : QStringLiteral("QPL_HQ_HisRealFileRecv");
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), routine, [&] {
        // Date, code and market type come from the path alone, even when the content arrives as a
        // stream. A stream therefore still needs a path of the expected shape.
        const std::optional<TPastDayFile> file = isAH ? AH_GetDateFromFilePath(localFile) : GetDateFromFilePath(localFile);
        // Tested before the content is fetched, so a file of the record date is not even opened.
        if (!file || file->Date == store_.GetRecDate())
            return;
        const QByteArray data = stream ? *stream : ReadPastDayFile(localFile);
        if (data.isEmpty())
            return;
        // The path parsers let through six digits only, so the conversion cannot fail. Leading
        // zeros drop out: "000700" becomes 700, and with the prefix 3000700.
        const int code = file->Code.toInt();
        if (isAH) {
            store_.ReceiveAHMultMinuteStockData(AHPrefix + code, file->Date, data);
            return;
        }
        // A path ending in minEx\20240102\Sh\000001.dat arrives here as market type 19 and code 1.
        const int codeNum = Level1CodeNum({file->MarketType, code});
        if (IsIndexByType(file->MarketType))
            store_.ReceiveMultMinuteIndexData(codeNum, file->Date, data);
        else
            store_.ReceiveMultMinuteStockData(codeNum, file->Date, data);
    });
}

}  // namespace QuoteStore
