/*
 * Runs the exchange with the quote servers from login to registered tables. A login notice asks
 * for the server's clock; a finished initialisation publication posts CKNoticeDown, whose handler
 * requests the tables. Code list and close replies go to registration_, board replies to boards_.
 * ChkAndCloseCshForm then compares the local date with the server's trading day and either arms
 * the retry timer or subscribes again and closes the splash. Replies and notices may come on
 * different threads, so the shared flags are atomic and the hooks are swapped under a lock.
 */
#include "QuoteStore/handshake/Handshake.h"

#include "QuoteStore/handshake/NoticeRole.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/LocalQueries.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include <algorithm>
#include <stdexcept>

namespace QuoteStore {

namespace {

using ZorCommandKey::TChangeKey;

constexpr int RetryDelayMs = 60000;
// The date a table request carries when the local tables have none that reads.
constexpr std::uint32_t EarliestTableDate = 20120101;

// These repeat the names in HandshakeRoles, as handlers are attached and requests sent by name. A
// name changed here must change there too.
const QString ServerTimeRole = QStringLiteral("QPL_ServerDateTime");
const QString InitRole = QStringLiteral("QPL_ReqInit");
const QString CodeListRole = QStringLiteral("QPL_RegisterCodeList");
const QString PrevCloseRole = QStringLiteral("QPL_CodeUpData");
const QString BoardListRole = QStringLiteral("QPL_BlockList");
const QString MembershipRole = QStringLiteral("QPL_Detaillist");
const QString BoardKindRole = QStringLiteral("QPL_MainBlock");

// The table roles share one reply thread: the board list is handled before
// the memberships that name its boards.
const TDataRoleDef HandshakeRoles[] = {
    {.name = "QPL_ServerDateTime", .service = "HQINIT_DIST", .messageId = 72006, .typeName = "REQ_SERVERDATETIME",
     .modelFile = "HQInit_Dist.xml"},
    // The data centre subscribes with command type 1.
    {.name = "QPL_ReqInit", .service = "SECUCODELIST_DIST", .messageId = 72008, .typeName = "SUB_HQINIT_V1",
     .modelFile = "HQInit_Dist.xml", .threadName = "QuoteStoreInit", .commandsSubscribe = true},
    {.name = "QPL_RegisterCodeList", .service = "SECUCODELIST_DIST", .messageId = 85003,
     .typeName = "REQ_SECUCODELIST", .modelFile = "SecuCodeList_Dist.xml", .threadName = "QuoteStoreCodeTables"},
    {.name = "QPL_CodeUpData", .service = "SECUCODELIST_DIST", .messageId = 85005,
     .typeName = "REQ_HIS_FIVEAVGPRECLOS", .modelFile = "SecuCodeList_Dist.xml", .threadName = "QuoteStoreCodeTables"},
    {.name = "QPL_BlockList", .service = "SECUCODELIST_DIST", .messageId = 85007, .typeName = "REQ_SECUBLOCKLIST",
     .modelFile = "SecuCodeList_Dist.xml", .threadName = "QuoteStoreCodeTables"},
    {.name = "QPL_Detaillist", .service = "SECUCODELIST_DIST", .messageId = 85009,
     .typeName = "REQ_SECUBLOCKRELATION", .modelFile = "SecuCodeList_Dist.xml", .threadName = "QuoteStoreCodeTables"},
    {.name = "QPL_MainBlock", .service = "SECUCODELIST_DIST", .messageId = 85017, .typeName = "REQ_BLOCKRELATION",
     .modelFile = "SecuCodeList_Dist.xml", .threadName = "QuoteStoreCodeTables"},
};

void Debug(const QString& text)
{
    ZorPlugInterface::WriteDebug(text);
}

// Without a debug server the text is dropped.
void DebugContext(const QString& context, const QString& text)
{
    if (const auto debug = ZorPlugInterface::DebugServers.get())
        debug->WriteErrorInfo(context, text);
}

QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// Runs work; an error goes to the debug log as prefix + its text.
template <typename Work>
void Logged(const QString& prefix, Work&& work)
{
    // Only errors derived from std::exception stop here; anything else passes on to the caller.
    try {
        work();
    } catch (const std::exception& error) {
        Debug(prefix + ErrorText(error));
    }
}

// "20240105" gives 20240105, while an empty or negative text gives 20120101. "0" is a valid number
// and stays 0, which RegistData uses for an empty board-kind table.
std::uint32_t TableDate(const QString& params)
{
    bool isNumber = false;
    const std::uint32_t date = params.toUInt(&isNumber);
    return isNumber ? date : EarliestTableDate;
}

}  // namespace

// The callback given to registration_ looks the hooks up when it runs, so it may be built before
// SetHooks is called; until then it does nothing.
THandshake::THandshake(TQuoteStore& store)
    : store_(store),
      registration_(store.ModuleLock, [this] { Call(&THandshakeHooks::InitCheck); }),
      roles_(HandshakeRoles)
{
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(RetryDelayMs);
    QObject::connect(&retryTimer_, &QTimer::timeout, [this] {
        // Cleared before the request goes out, so RetryPending covers only the wait itself.
        retryPending_ = false;
        TimeRequestQplInit();
    });
    AttachHandlers();
    MakeNoticeRoles();
}

// Defined here, where TNoticeRole is a complete type; the header only declares it, and the
// unique_ptrs need its destructor.
THandshake::~THandshake() = default;

// The notices go first because their handlers send requests through roles_.
void THandshake::StopEvents()
{
    // Notices reach the receivers on the thread that stops the module, so
    // none is running now.
    SetNoticesActive(false);
    roles_.StopEvents();
}

void THandshake::SetNoticesActive(bool active)
{
    for (const auto& role : noticeRoles_)
        role->SetActive(active);
}

// SetNoticesActive switches all the roles together, so the first one answers for them. The
// constructor has filled the list, so front() is valid.
bool THandshake::NoticesActive() const
{
    return noticeRoles_.front()->GetActive();
}

// The set is replaced as a whole and never edited in place, so a call already under way keeps the
// old set alive through its own pointer.
void THandshake::SetHooks(THandshakeHooks hooks)
{
    auto shared = std::make_shared<const THandshakeHooks>(std::move(hooks));
    std::lock_guard lock(hooksMutex_);
    hooks_ = std::move(shared);
}

std::shared_ptr<const THandshakeHooks> THandshake::Hooks() const
{
    std::lock_guard lock(hooksMutex_);
    return hooks_;
}

// The hook runs after the lock is released, so it may itself call SetHooks without a deadlock. An
// unset hook is skipped.
template <typename Hook, typename... Args>
void THandshake::Call(Hook THandshakeHooks::*hook, Args&&... args) const
{
    const std::shared_ptr<const THandshakeHooks> hooks = Hooks();
    if (hooks && (*hooks).*hook)
        ((*hooks).*hook)(std::forward<Args>(args)...);
}

void THandshake::AttachHandlers()
{
    roles_.Attach(ServerTimeRole, [this](const qpl::TDMessage& reply) { OnServerDateTime(reply); });
    // The local date is read each time a request is built, so a retry carries the date of that
    // moment and not the one at start-up.
    roles_.Attach(
        InitRole, [this](qpl::TDMessage& msg, const QString& params) { InitParams(msg, params, store_.GetRecDate()); },
        [this](const qpl::TDMessage& publication) { OnInitPublication(publication); });
    roles_.Attach(CodeListRole, TableParams, [this](const qpl::TDMessage& reply) { OnCodeList(reply); });
    roles_.Attach(PrevCloseRole, [this](const qpl::TDMessage& reply) { OnPrevCloses(reply); });
    roles_.Attach(BoardListRole, TableParams, [this](const qpl::TDMessage& reply) { OnBoardList(reply); });
    roles_.Attach(MembershipRole, TableParams, [this](const qpl::TDMessage& reply) { OnMemberships(reply); });
    roles_.Attach(BoardKindRole, BoardKindParams, [this](const qpl::TDMessage& reply) { OnBoardKinds(reply); });
}

void THandshake::MakeNoticeRoles()
{
    // Every login end asks for the clock; only the value -1 also fetches the account files.
    noticeRoles_.push_back(std::make_unique<TNoticeRole>(ZorCommandKey::CKLoginEnd, [this](qint32 value) {
        RequestServerDateTime();
        if (value == -1)
            Call(&THandshakeHooks::DownloadAccountFiles);
    }));
    noticeRoles_.push_back(std::make_unique<TNoticeRole>(ZorCommandKey::CKNoticeDown, [this](qint32) {
        RegistData();
        Debug(QStringLiteral("RegistData"));
    }));
    // The sort data is set up again for any value; the index minute data only for 0.
    noticeRoles_.push_back(std::make_unique<TNoticeRole>(ZorCommandKey::CKCSH, [this](qint32 value) {
        if (value == 0)
            Call(&THandshakeHooks::InitIndexMinData);
        store_.InitSortData();
    }));
}

// Both directions of the conversion are passed on, so the reader can check a market type by
// converting it back. The function refers to the store, which must outlive it.
TMarketTypeOf THandshake::MarketTypes() const
{
    // The module's conversions: a level-2 module may answer otherwise.
    return [&store = store_](std::uint32_t serverType) {
        return RoundTripMarketType(
            serverType, [&store](int type) { return store.ConvertQPLtoZORMarketType(type); },
            [&store](int type) { return store.ConvertZORtoQPLMarketType(type); });
    };
}

void THandshake::RequestServerDateTime()
{
    roles_.Send(ServerTimeRole, QString());
}

void THandshake::TimeRequestQplInit()
{
    Logged(QStringLiteral("QuoteStore.bpl->TimeRequestQplInit:"), [&] {
        const auto host = ZorPlugInterface::PlugSystemInfo.get();
        // The retry timer can fire while the host is closing, and no new subscription should start
        // then. If no host is registered, the request is still sent.
        if (host && host->GetIsExit())
            return;
        Debug(QStringLiteral("RequestInit TQuoteStore.TimeRequestQplInit"));
        // InitParams turns this text into CommandType 1.
        roles_.Send(InitRole, QStringLiteral("1"));
    });
}

void THandshake::RegistData()
{
    // Reset comes before the first Send, since a reply may arrive on another thread before this
    // method ends and must count for the new round.
    registration_.Reset();
    // Read once, so that the requests of one round start from the same date.
    const QString lastDate = QString::number(LastInitDate());
    Debug(QStringLiteral("ReSecucodelist ") + lastDate);
    roles_.Send(CodeListRole, lastDate);
    roles_.Send(PrevCloseRole, QString());
    // An empty or unreadable kind table counts 0 and asks with date 0 in place of the local date,
    // as it has no rows for changes to build on.
    roles_.Send(BoardKindRole, TBoardTables::BoardKindCount() == 0 ? QStringLiteral("0") : lastDate);
    // Boards are requested before memberships, because a membership row needs the number of its
    // board's row.
    roles_.Send(BoardListRole, lastDate);
    roles_.Send(MembershipRole, lastDate);
    Call(&THandshakeHooks::DownloadStockRelations);
}

void THandshake::ChkAndCloseCshForm()
{
    // Copied once, because a publication on another thread may change it between the two tests.
    const int tradeDate = serverTradeDate_;
    // Server day 20240105 with local date 20240104 schedules a retry; equal dates go on to close
    // the splash. 0 means that no trading day has been received, and this also closes the splash,
    // as there is nothing to compare with.
    if (tradeDate != 0 && tradeDate != store_.GetRecDate()) {
        // Set before the start is queued, so other threads see the retry at once and the timer's
        // own reset cannot come before it.
        retryPending_ = true;
        // A QTimer may only be started on its own thread, so the start is passed there. Starting
        // it again while it runs begins a new full minute.
        QMetaObject::invokeMethod(&retryTimer_, [this] { retryTimer_.start(); });
        return;
    }
    TimeRequestQplInit();
    Call(&THandshakeHooks::ModuleMessage, MsgCloseSplash);
}

// If the stamp cannot be read, the error is logged and the hook is not called.
void THandshake::OnServerDateTime(const qpl::TDMessage& reply)
{
    Logged(QStringLiteral("QuoteStore.bpl->QPL_ServerDateTimeEndDataUpdate:"), [&] {
        const std::uint64_t stamp = ReadServerDateTime(reply);
        Call(&THandshakeHooks::SetServerDateTime, stamp);
    });
}

void THandshake::OnInitPublication(const qpl::TDMessage& publication)
{
    Logged(QStringLiteral("QuoteStore.bpl->QPL_ReqInitEndDataUpdate:"), [&] {
        const TInitPublication read = ReadInitPublication(publication);
        if (const auto& log = ZorPlugInterface::FZorAppSrv())
            log->WriteLog(QStringLiteral("RequestInit"), QStringLiteral("Back=") + read.MessageType);
        // Other publications leave the flag, the trading day and the window as they are.
        if (read.Kind == TInitNotice::Other)
            return;
        const bool started = read.Kind == TInitNotice::Start;
        if (started)
            Debug(QStringLiteral("PUB_HQINIT_START_V1"));
        // True from a start publication until the finish publication.
        isCsh_ = started;
        // A publication without a trading day keeps the one received earlier.
        if (read.TradeDate)
            serverTradeDate_ = *read.TradeDate;
        Call(&THandshakeHooks::ModuleMessage, started ? MsgInitStarted : MsgInitFinished);
        // A start only suspends the login; the tables are requested after the finish, when the
        // server has completed its initialisation.
        if (started) {
            Debug(QStringLiteral("开始初始化，切断服务器连接"));
            return;
        }
        Debug(QStringLiteral("PUB_HQINIT_FINISH_V1 服务器结束初始化，客户端初始化启动，重启服务器连接！"));
        // The notice reaches the CKNoticeDown role, which calls RegistData. Without the notice
        // service, no tables are requested here.
        if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
            notices->AddNotice(ZorCommandKey::CKNoticeDown, 0);
    });
}

void THandshake::OnCodeList(const qpl::TDMessage& reply)
{
    const QString context = QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->QPL_RegisterCodeListEndDataUpdate 发生错误!错误信息:");
    // Stays empty when the server reports an error or the reply cannot be read.
    std::optional<TCodeListReply> read;
    Logged(context, [&] {
        const std::uint32_t error = ReplyErrCode(reply);
        if (error != 0) {
            Debug(QStringLiteral("QPL_RegisterCodeListEndDataUpdate证券代码表更新失败ErrCode=") + QString::number(error));
            return;
        }
        read = ReadCodeListReply(reply, MarketTypes());
        Debug(QStringLiteral("证券代码表更新：updateFlag =") + QString::number(read->UpdateFlag));
    });
    // Kept apart from the reading step so that registration_ hears of a failed reply as well: an
    // error above ends only the first step, and the empty value is passed on.
    Logged(context, [&] { registration_.CodeListArrived(std::move(read)); });
}

void THandshake::OnPrevCloses(const qpl::TDMessage& reply)
{
    const QString context = QStringLiteral("QuoteStore.QPL_CodeUpDataEndDataUpdate错误:");
    // No value means a failed reply, an empty vector a good reply without rows. SaveCodeUpateTable
    // treats the latter as saved, so the two must not be merged.
    std::optional<std::vector<TPrevCloseRow>> rows;
    Logged(context, [&] {
        const std::uint32_t error = ReplyErrCode(reply);
        if (error != 0) {
            Debug(QStringLiteral("QPL_CodeUpDataEndDataUpdate 出错 ErrCode = ") + QString::number(error));
            return;
        }
        Debug(QStringLiteral("证券代码表昨收等数据更新 "));
        rows = ReadPrevCloseReply(reply, MarketTypes());
    });
    Logged(context, [&] { registration_.PrevClosesArrived(std::move(rows)); });
}

// An error code or an unreadable reply ends before the save, so the stored boards stay. Unlike the
// code list, the outcome is not reported to registration_.
void THandshake::OnBoardList(const qpl::TDMessage& reply)
{
    Logged(QStringLiteral("QPL_BlockListEndDataUpdate错误:"), [&] {
        const std::uint32_t error = ReplyErrCode(reply);
        if (error != 0) {
            Debug(QStringLiteral("QPL_BlockList更新失败ErrCode=") + QString::number(error));
            return;
        }
        boards_.SaveBoardList(ReadBoardListReply(reply));
    });
}

void THandshake::OnMemberships(const qpl::TDMessage& reply)
{
    Logged(QStringLiteral("QPL_DetaillistEndDataUpdate 错误:"), [&] {
        const std::uint32_t error = ReplyErrCode(reply);
        if (error != 0) {
            Debug(QStringLiteral("QPL_Detaillist更新失败ErrCode=") + QString::number(error));
            return;
        }
        const TMembershipReply read = ReadMembershipReply(reply, MarketTypes());
        boards_.SaveMemberships(read);
        // Written after the save, so this line in the log means that SaveMemberships returned
        // without an error.
        Debug(QStringLiteral("板块成份表更新：updateFlag =") + QString::number(read.UpdateFlag));
    });
}

void THandshake::OnBoardKinds(const qpl::TDMessage& reply)
{
    Logged(QStringLiteral("QuoteStore.QPL_MainBlockEndDataUpdate:"), [&] {
        if (ReplyErrCode(reply) != 0)
            return;
        // A reply that yields no tree skips the save.
        if (const std::optional<std::vector<TBoardKind>> kinds = ReadBoardKindReply(reply))
            boards_.SaveBoardKinds(*kinds);
    });
}

void THandshake::AddInitRequestFields(qpl::TDMessage& msg, const QString& params, int recDate)
{
    bool isNumber = false;
    const std::uint32_t command = params.toUInt(&isNumber);
    msg.AddUInt32(QStringLiteral("CommandType"), isNumber ? command : 0);
    // Clamped before the cast, as -1 would otherwise be sent as 4294967295.
    msg.AddUInt32(QStringLiteral("RecDate"), static_cast<std::uint32_t>(std::max(recDate, 0)));
}

// The error is logged and then thrown again, so the sender learns that the fields are incomplete.
// Logged would swallow it.
void THandshake::InitParams(qpl::TDMessage& msg, const QString& params, int recDate)
{
    try {
        AddInitRequestFields(msg, params, recDate);
        DebugContext(QStringLiteral("RequestInit RecDate=") + QString::number(recDate),
                     QStringLiteral("QPL_ReqInitAPPParamEvent"));
    } catch (const std::exception& error) {
        Debug(QStringLiteral("QuoteStore.bpl->QPL_ReqInitAPPParamEvent:") + ErrorText(error));
        throw;
    }
}

// One date fills both fields: "20240105" sets StartTime and LastUpdateTime to 20240105.
void THandshake::TableParams(qpl::TDMessage& msg, const QString& params)
{
    const std::uint32_t date = TableDate(params);
    msg.AddUInt32(QStringLiteral("StartTime"), date);
    msg.AddUInt32(QStringLiteral("LastUpdateTime"), date);
}

void THandshake::BoardKindParams(qpl::TDMessage& msg, const QString& params)
{
    msg.AddUInt32(QStringLiteral("LastUpdateTime"), TableDate(params));
    msg.AddUInt32(QStringLiteral("ProID"), 0);
}

int THandshake::LastInitDate()
{
    // A negative result is raised to 0, so the text RegistData makes of it always reads as an
    // unsigned number in TableDate.
    return std::max(0, SelectInteger(QStringLiteral("select RECDATE from CODEINFOTABLE")));
}

}  // namespace QuoteStore
