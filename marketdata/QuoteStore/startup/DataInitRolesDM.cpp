#include "QuoteStore/startup/DataInitRolesDM.h"

#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/handshake/NoticeRole.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/startup/detail/CshSrvThread.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"
#include "ZorPlugInterface/ui/UserFeedback.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace QuoteStore {

ZorPlugInterface::ServiceVariable<TDataInitRolesDM> DataInitRolesDM;

namespace {

using ZorPlugInterface::WriteDebug;

const QString unitName = QStringLiteral("DataInitRolesDMForm");

// The address item while the package is entered.
std::shared_ptr<TInitDataItem> initDataItem;

void WriteAppLog(const QString& text, const QString& detail)
{
    if (const auto& appSrv = ZorPlugInterface::FZorAppSrv())
        appSrv->WriteLog(text, detail);
}

void WriteAppErr(const QString& text, const QString& detail)
{
    if (const auto& appSrv = ZorPlugInterface::FZorAppSrv())
        appSrv->WriteErr(text, detail);
}

void PostNotice(ZorCommandKey::TChangeKey key, int value)
{
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(key, value);
}

void BringHostToFront()
{
    if (const auto systemInfo = ZorPlugInterface::PlugSystemInfo.get())
        systemInfo->AfterPopupClosed();
}

// Runs a step of the initialisation on the data centre of that moment. The
// check holds the module only for its own steps: the host may run a
// package's exit in a nested event loop of one of its steps, and the module
// that exit lets go must go there, on the main thread, not later with the check.
template <typename Step>
void OnModule(Step&& step)
{
    if (const auto module = QuoteStore5.get())
        step(*module);
}

// The full check's test: false, having closed the initialisation where it was
// due, when no module is there, another initialisation runs or the local
// tables are of the server's trading date.
bool NeedsRebuild(ZorPlugInterface::ILoginUserInfo* login)
{
    const auto module = QuoteStore5.get();
    if (!module)
        return false;
    if (login && login->GetCsh()) {
        WriteAppLog(QStringLiteral("Exit"), QStringLiteral("系统正在进行初始化"));
        return false;
    }
    if (module->ServerTradeDate() == module->GetRecDate()) {
        WriteDebug(QStringLiteral("执行初始化线程RunCshFun中SrvCurDate = RecDateEx:%1").arg(module->GetRecDate()));
        module->ChkAndCloseCshForm();
        return false;
    }
    return true;
}

// The current security moves, so that every page reloads it.
void MoveCurrentCode()
{
    const auto codeNums = ZorPlugInterface::CodeNumServices.get();
    if (!codeNums)
        return;
    const QString first = QStringLiteral("000001");
    codeNums->SetCurCodeNum(codeNums->GetCurCodeNum() == first ? QStringLiteral("000002") : first);
}

}  // namespace

TDataInitRolesDM::TDataInitRolesDM()
    : Notice_Init(std::make_unique<TNoticeRole>(ZorCommandKey::CKDataInit,
                                                [this](qint32 value) { Notice_InitDataChange(value); }))
{
}

TDataInitRolesDM::~TDataInitRolesDM() = default;

TZorCshSrvThread& TDataInitRolesDM::Worker()
{
    std::lock_guard lock(workerMutex_);
    if (!worker_)
        worker_ = std::make_unique<TZorCshSrvThread>(requests_, [this](int kind) { RunRequest(kind); });
    return *worker_;
}

void TDataInitRolesDM::PushNoticeToList(int kind)
{
    requests_.Push(kind);
    Worker().Wake();
}

bool TDataInitRolesDM::PumpNoticeFromList(int& kind)
{
    const std::optional<int> pumped = requests_.Pump();
    if (pumped)
        kind = *pumped;
    return pumped.has_value();
}

QStringList TDataInitRolesDM::WaitingRequests() const
{
    return requests_.Waiting();
}

bool TDataInitRolesDM::BaseDone() const
{
    std::lock_guard lock(workerMutex_);
    return worker_ && worker_->BaseDone();
}

// An error of either run is logged here and ends only that run: the worker
// serves the next request, and a failed base initialisation still ends the
// login's wait.
void TDataInitRolesDM::RunRequest(int kind)
{
    if (kind == BaseInitRequest)
        ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), unitName, QStringLiteral("RunBaseCsh"),
                                     [this] { RunBaseCsh(); });
    else
        RunCshFun();
}

void TDataInitRolesDM::RunBaseCsh()
{
    if (const auto module = QuoteStore5.get())
        module->ReInitData();
}

void TDataInitRolesDM::RunCshFun()
{
    WriteDebug(QStringLiteral("执行初始化线程RunCshFun"));
    const auto login = ZorPlugInterface::LoginUserInfo.get();
    if (!NeedsRebuild(login.get()))
        return;
    const QPointer<QWidget> foreground = QApplication::activeWindow();
    if (login)
        login->SetCsh(true);
    try {
        Rebuild();
    } catch (const std::exception& error) {
        if (login)
            login->SetCsh(false);
        WriteAppLog(QStringLiteral("初始化失败"), QStringLiteral("原因：") + QString::fromUtf8(error.what()));
    }
    // The login comes back and the splash goes also after a failed rebuild.
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), unitName, QStringLiteral("RunCshFun"), [&] {
        bool stillInitialising = false;
        OnModule([&](TQuoteStore& module) { stillInitialising = module.GetIsCsh(); });
        if (login && !stillInitialising)
            login->Restoration();
        OnModule([](TQuoteStore& module) { module.ChkAndCloseCshForm(); });
        if (foreground && foreground == QApplication::activeWindow())
            foreground->activateWindow();
        if (login)
            login->SetCsh(false);
        OnModule([](TQuoteStore& module) { module.ReSetQPLEnabled(false, 0); });
        PostNotice(ZorCommandKey::CKCSH, 0);
        BringHostToFront();
    });
}

void TDataInitRolesDM::Rebuild()
{
    if (const auto login = ZorPlugInterface::LoginUserInfo.get())
        login->Suspension();
    PostNotice(ZorCommandKey::CKCSH, 1);
    OnModule([](TQuoteStore& module) {
        module.ReSetQPLEnabled(true, 0);
        WriteDebug(QStringLiteral("执行 ReInitData初始化数据 "));
        module.ReInitData();
    });
    if (const auto keyCodes = ZorPlugInterface::KeyCodeServices.get())
        keyCodes->InputCodeListData();
    MoveCurrentCode();
}

bool TDataInitRolesDM::WaitBaseCshFinished(int timeoutMs)
{
    try {
        TZorCshSrvThread& worker = Worker();
        worker.Wake();
        QElapsedTimer waited;
        waited.start();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (worker.BaseDone() || waited.elapsed() > timeoutMs)
                loop.quit();
        });
        poll.start();
        if (!worker.BaseDone())
            loop.exec();
        if (!worker.BaseDone())
            WriteAppErr(QStringLiteral("【Error】"), QStringLiteral("WaitBaseCshFinished 等待基本初始超时！"));
        return true;
    } catch (const std::exception& error) {
        WriteAppErr(QStringLiteral("【Error】"), QStringLiteral("WaitBaseCshFinished: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

void TDataInitRolesDM::Notice_InitDataChange(int value)
{
    const auto module = QuoteStore5.get();
    if (!module)
        return;
    switch (value) {
    case 0:
        PushNoticeToList(FullCheckRequest);
        return;
    case 1:
        module->InitDataArray();
        return;
    default:
        return;
    }
}

void InitDataInitRolesDM()
{
    if (DataInitRolesDM.assigned())
        return;
    try {
        DataInitRolesDM.set(std::make_shared<TDataInitRolesDM>());
    } catch (const std::exception& error) {
        ZorPlugInterface::RunZorUserFeedback(QStringLiteral("DataInitRolesDMForm -->") + QString::fromUtf8(error.what()));
    }
}

void FreeDataInitRolesDM()
{
    DataInitRolesDM.reset();
    UnInstallAddresss();
}

void ConnectHandshake(TQuoteStore& module)
{
    THandshakeHooks hooks;
    hooks.SetServerDateTime = [&module](std::uint64_t stamp) { module.GetOrSetServerDateTime(stamp); };
    hooks.ModuleMessage = [&module](int message) { module.SendHiddenMessage(message); };
    hooks.InitCheck = [] {
        if (const auto requests = DataInitRolesDM.get())
            requests->PushNoticeToList(FullCheckRequest);
    };
    hooks.DownloadStockRelations = [&module] { module.GetStockRelaFile(); };
    hooks.DownloadAccountFiles = [&module] { module.DownQgAndAccountFile(); };
    hooks.InitIndexMinData = [&module] { module.InitIndexMinData(); };
    module.Handshake().SetHooks(std::move(hooks));
}

void RunLoginBaseInit()
{
    const auto requests = DataInitRolesDM.get();
    if (!requests)
        return;
    requests->PushNoticeToList(BaseInitRequest);
    requests->WaitBaseCshFinished(LoginBaseInitPatienceMs);
}

TInitDataItem::TInitDataItem()
    : TAddressItem(QStringLiteral("初始化数据"), 0xFFFF, QString(), true, false)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TInitDataItem::EnterAddress(const QString& /*param*/)
{
    if (const auto requests = DataInitRolesDM.get())
        requests->PushNoticeToList(FullCheckRequest);
}

void InstallAddresss()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses || initDataItem)
        return;
    initDataItem = std::make_shared<TInitDataItem>();
    addresses->RegisterAddress(initDataItem);
}

void UnInstallAddresss()
{
    if (!initDataItem)
        return;
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->UnRegisterAddress(initDataItem);
    initDataItem.reset();
}

}  // namespace QuoteStore
