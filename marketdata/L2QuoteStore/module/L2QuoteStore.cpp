/*
 * Joins the level-1 data module with the level-2 roles, requests and reply areas. A request goes
 * from a sender to TL2Requests, on through TRoleSink and out on a role, while the history senders
 * go through their reply area instead. Replies come back on the same roles and end in TL2Feeds.
 * Construction puts this module's local store into two globals, and Shutdown stops the roles
 * before it puts the earlier stores back. ReSetQPLEnabled is the common switch for the level-2
 * roles, used by Shutdown and by the re-initialisation notice.
 */
#include "L2QuoteStore/module/L2QuoteStore.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/module/L2Feeds.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/wire/L2DataRoles.h"
#include "L2QuoteStore/wire/L2ParamForms.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"
#include "L2QuoteStore/wire/L2Requests.h"

#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/flowdetail/FlowDetailFeed.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/handshake/NoticeRole.h"
#include "QuoteStore/wire/DataRoles.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "classlib/Paths.h"

#include <QFile>

namespace L2QuoteStore {

namespace {

const QString InitFinished = QStringLiteral("PUB_HQINIT_FINISH");

// Without a log service the text is dropped, so callers need not check for one.
void WriteLog(const QString& text, const QString& detail)
{
    if (const auto& log = ZorPlugInterface::FZorAppSrv())
        log->WriteLog(text, detail);
}

}  // namespace

// The requests' way to the roles: the level-2 ones, the level-1 funds-flow
// detail role and the module's level-1 requests.
class TL2QuoteStore::TRoleSink : public IL2RequestSink {
public:
    explicit TRoleSink(TL2QuoteStore& store) : store_(store) {}

    void Unsubscribe(const QString& role) override
    {
        // This role belongs to the level-1 flow detail feed and not to the level-2 roles, so its
        // unsubscription goes there as a single command without parameters.
        if (role == QLatin1String(FundsFlowDetailRole))
            store_.FlowDetailFeed().Execute({{QuoteStore::TRoleCommand::TAction::Unsubscribe, role, {}}});
        else
            store_.L2Roles().Role(role).Unsubscribe(0);
    }
    void Send(const QString& role, const QString& params, bool flag) override
    {
        store_.L2Roles().Role(role).SendCommand(params, flag);
    }
    void SendStockDealEx(int codeNum, int count, int marketType) override
    {
        store_.SendStockDealExData(codeNum, count, marketType);
    }
    void SendMinutes(int codeNum, int marketType) override { store_.SendMinuteData(codeNum, marketType); }
    void SendAHMinutes(int codeNum, int marketType) override { store_.SendAHMinuteData(codeNum, marketType); }
    void SendMultStockMinutes(int codeNum, int marketType) override
    {
        store_.SendMultStockMinuteData(codeNum, marketType);
    }

private:
    TL2QuoteStore& store_;
};

// The base class gets level-2 objects as its shared empty ones, which is what lets IsL2StockObject
// accept a code without a quote object. The members follow the order of their declaration: roles_
// comes before feeds_, which attaches handlers to it, and sink_ before requests_, which keeps
// using it. The sink is handed an object still under construction and only stores the reference.
TL2QuoteStore::TL2QuoteStore()
    : TQuoteStore(std::make_shared<TL2StockData>(), std::make_shared<TL2IndexData>()),
      roles_(std::make_unique<QuoteStore::TDataRoles>(L2RoleDefs())),
      sink_(std::make_unique<TRoleSink>(*this)),
      requests_(std::make_unique<TL2Requests>(*this, *sink_,
                                              [this](int codeNum) { return IsL2StockObject(codeNum); })),
      feeds_(std::make_unique<TL2Feeds>(*this, *roles_)),
      cshNotice_(std::make_unique<QuoteStore::TNoticeRole>(ZorCommandKey::CKCSH,
                                                          [this](qint32 value) { Notice_CshDataChange(value); }))
{
    NameInitRole(*roles_);
    AttachHandlers();
    // Last, so that a constructor that fails leaves the globals as they were.
    previousL2LocatDB_ = FL2LocatDB.get();
    // Both earlier stores are kept before either global is set, because setting replaces what the
    // global holds and Shutdown needs them to put back.
    previousLocatDB_ = QuoteStore::FLocatDB.get();
    locatDB_ = std::make_shared<TL2LocatDBOper>(std::make_shared<QuoteStore::TQuoteStoreHisFiles>(*this));
    // Both globals name the same object, so level-1 code that uses FLocatDB reaches the level-2
    // store as well.
    FL2LocatDB.set(locatDB_);
    QuoteStore::FLocatDB.set(locatDB_);
}

TL2QuoteStore::~TL2QuoteStore()
{
    // After an earlier Shutdown the globals no longer hold locatDB_, so this second pass leaves
    // them as they are.
    Shutdown();
}

void TL2QuoteStore::Shutdown()
{
    // First, because a notice with a value other than 1 would release the roles again after the
    // next line has stopped them.
    cshNotice_->SetActive(false);
    ReSetQPLEnabled(true, 1);
    StopFeeds();
    roles_->StopEvents();
    // Put back only while this module's store is still in place: if another store has been set
    // since, it stays. The level-2 global below is checked separately for the same reason.
    if (QuoteStore::FLocatDB.get() == locatDB_)
        QuoteStore::FLocatDB.set(previousLocatDB_);
    if (FL2LocatDB.get() == locatDB_)
        FL2LocatDB.set(previousL2LocatDB_);
}

void TL2QuoteStore::AttachHandlers()
{
    // Turns the module's market types into the server's when a role's parameters are written.
    const auto toServer = [this](int marketType) { return ConvertZORtoQPLMarketType(marketType); };
    // These roles get only a parameter handler here, as TL2Feeds supplies the reply handlers. The
    // initialisation role is left out of the loop because it needs its own pair, attached below.
    for (const TL2RoleDef& def : L2RoleTable())
        if (def.form != TParamForm::Init)
            roles_->Attach(QString::fromLatin1(def.role.name), ParamHandlerOf(def, toServer), nullptr);
    roles_->Attach(
        QString::fromLatin1(InitRole),
        [this](qpl::TDMessage& msg, const QString& params) { InitSubscriptionParams(msg, params); },
        [this](const qpl::TDMessage& publication) { InitSubscriptionReply(publication); });
}

void TL2QuoteStore::ReSetQPLEnabled(bool stop, int /*all*/)
{
    // A std::exception is logged and not passed on, so that Shutdown can go on to its later steps.
    // The try encloses the whole loop: after a throw the remaining roles keep the state they had.
    try {
        for (const QuoteStore::TDataRoleDef& def : L2RoleDefs())
            roles_->Role(QString::fromLatin1(def.name)).SetStopped(stop);
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("设置QPL失败"), QStringLiteral("原因：") + QString::fromUtf8(error.what()));
    }
}

// The level-1 data is reset first; of the level-2 areas, this method clears only the cancelled
// orders.
void TL2QuoteStore::ReInitData()
{
    TQuoteStore::ReInitData();
    feeds_->LeaveOrders().Clear();
}

TL2LeaveOrderItems& TL2QuoteStore::LeaveOrders()
{
    return feeds_->LeaveOrders();
}

TL2ListFeed& TL2QuoteStore::Lists()
{
    return feeds_->Lists();
}

// The class chosen here decides later how the code is treated, since IsL2StockObject looks at the
// object's type and not at the market.
std::shared_ptr<QuoteStore::TStockData> TL2QuoteStore::CreateStockDataObj(int marketType, int codeNum)
{
    if (IsLevel2ByType(marketType))
        return std::make_shared<TL2StockData>();
    return TQuoteStore::CreateStockDataObj(marketType, codeNum);
}

std::shared_ptr<QuoteStore::TIndexData> TL2QuoteStore::CreateIndexDataObj(int marketType, int codeNum)
{
    // Unlike for stocks, the code number decides, and the market type matters only to the base
    // class.
    if (IsLevel2IndexByCodeNum(codeNum))
        return std::make_shared<TL2IndexData>();
    return TQuoteStore::CreateIndexDataObj(marketType, codeNum);
}

// The shared empty object counts: a code without a quote object is asked for like a level-2 one.
bool TL2QuoteStore::IsL2StockObject(int codeNum) const
{
    // The cast gives null for a plain level-1 stock object, and succeeds for the shared empty one
    // because the constructor made that a TL2StockData.
    return std::dynamic_pointer_cast<TL2StockData>(GetStockData(codeNum)) != nullptr;
}

// This and the next three senders go to the history area, which keeps the histories and sends
// through the callback it got from TL2Feeds.
void TL2QuoteStore::SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    feeds_->History().SendParaL2Data(codeNum, period, marketType, loadLocal);
}

void TL2QuoteStore::SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    feeds_->History().SendHQ_DDEL2Data(codeNum, period, marketType, loadLocal);
}

void TL2QuoteStore::SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    feeds_->History().SendHQ_L2MainHoldData(codeNum, period, marketType, quiet);
}

void TL2QuoteStore::SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    feeds_->History().SendHQ_L2DisperseHoldData(codeNum, period, marketType, quiet);
}

// From here the senders go through requests_ and so through TRoleSink.
void TL2QuoteStore::SendParaOneL2Data(int codeNum, int marketType)
{
    requests_->SendParaOneL2Data(codeNum, marketType);
}

void TL2QuoteStore::SendHQ_DDerStatL2Data(int codeNum, int marketType)
{
    requests_->SendHQ_DDerStatL2Data(codeNum, marketType);
}

void TL2QuoteStore::SendL2NowDataEx(const QString& codeNum, int marketType, int queueKind, int page, int count)
{
    requests_->SendL2NowDataEx(codeNum, marketType, queueKind, page, count);
}

void TL2QuoteStore::SendSZPreName(const QString& codes)
{
    requests_->SendSZPreName(codes);
}

void TL2QuoteStore::SaveAndEmptyL2ParaHisData(int codeNum)
{
    feeds_->History().SaveAndEmptyL2ParaHisData(codeNum);
}

void TL2QuoteStore::SaveAndEmptyL2DDEHisData(int codeNum)
{
    feeds_->History().SaveAndEmptyL2DDEHisData(codeNum);
}

void TL2QuoteStore::Notice_CshDataChange(qint32 value)
{
    // The comparison is the stop flag itself: 1 gives true and stops the roles, while 0 or 2 gives
    // false and releases them.
    ReSetQPLEnabled(value == 1, 0);
}

void TL2QuoteStore::InitSubscriptionParams(qpl::TDMessage& msg, const QString& params)
{
    // Read once, so that the request and the log line carry the same date.
    const int recDate = GetRecDate();
    QuoteStore::THandshake::AddInitRequestFields(msg, params, recDate);
    WriteLog(QStringLiteral("RequestInit"), QStringLiteral("RecDate=") + QString::number(recDate));
}

void TL2QuoteStore::InitSubscriptionReply(const qpl::TDMessage& publication)
{
    RunL2Handler(QStringLiteral("QPL_RequestInitEndDataUpdate"), [&] {
        const QString messageType = publication.GetAscii(QStringLiteral("MessageType"));
        // Logged before the check, so that message types which lead to nothing more also leave a
        // trace.
        WriteLog(QStringLiteral("RequestInit"), QStringLiteral("Back=") + messageType);
        if (messageType != InitFinished)
            return;
        // The code list goes before the notice is posted, so that whoever acts on the notice does
        // not find the old file. The result of the removal is not read, so a file that is already
        // absent changes nothing.
        if (const auto paths = ZorPlugInterface::SysWorkDataPath.get())
            QFile::remove(classlib::localPath(paths->GetSysWorkDataPath() + QStringLiteral("SecuCode\\SecuList.dat")));
        // Does not depend on the step above: the notice is posted even when no path service is
        // set.
        if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
            notices->AddNotice(ZorCommandKey::CKNoticeDown, 0);
    });
}

}  // namespace L2QuoteStore
