/*
 * Puts the message centre into service when the package is entered and takes it out again at exit.
 * Entry reads the settings and the stored history into the shared MsgCent() globals and swaps the
 * notice service; exit swaps it back, destroys the open notices, saves the history and empties the
 * lists. Notices sent through the service in between go to the same popup keeper that both
 * routines reset.
 */
#include "StatusBarL2/messages/MsgCentEntry.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentHistoryFile.h"
#include "StatusBarL2/messages/MsgCentOptions.h"
#include "StatusBarL2/messages/MsgCenterPopup.h"
#include "StatusBarL2/messages/PlimoPopUp.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <memory>

namespace StatusBarL2 {

namespace {

// The notice service while the package is entered, and the one it replaced.
struct TMsgCentServices {
    std::shared_ptr<ZorPlugInterface::IMessageForm> installed;
    std::shared_ptr<ZorPlugInterface::IMessageForm> replaced;
};

TMsgCentServices& MsgCentServices()
{
    static TMsgCentServices services;
    return services;
}

QString MsgCentDataFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkDataPath() : QString();
}

}  // namespace

void TMsgCentMessageOut::MessageOut(const QString& title, const QString& text, std::function<void()> onClick,
                                    int timeoutMs)
{
    TPlimoPopUp& keeper = MsgCentPopupKeeper();
    // Whole seconds, rounded up: 1500 ms gives (1500 + 999) / 1000 = 2. The sum is done in 64 bits
    // so that a time-out near the int limit cannot overflow.
    keeper.SetTimeOut(int((qint64(timeoutMs) + 999) / 1000));
    // The builder takes the arguments by reference and moves onClick out, so it must run at most
    // once and before MessageOut returns.
    keeper.ShowPopUp([&]() -> TfmAncePlimoPopUp* {
        auto* notice = new TfmMsgCenterPopup;
        notice->SetMessage(title, text);
        notice->SetKey(title);
        notice->SetOnClick(std::move(onClick));
        return notice;
    });
}

void InstallMessageCentre()
{
    TMsgCentGlobals& centre = MsgCent();
    RegisterMsgCentParams();
    ReloadMsgCenterTimeout();
    centre.GAllowClose = true;
    centre.GMsgCentDateList.clear();
    const QString dataFolder = MsgCentDataFolder();
    centre.GMsgCentHistList = dataFolder.isEmpty() ? QStringList() : LoadMsgCentHistory(dataFolder);
    MsgCentPopupKeeper().SetTimeOut(centre.GMsgCenterTimeout);
    MsgCentPopupKeeper().ReSertFormPos();

    TMsgCentServices& services = MsgCentServices();
    if (services.installed)
        return;  // entered again without an exit: the first replaced service stays the one to restore
    services.replaced = ZorPlugInterface::MessageOutOp.get();
    services.installed = std::make_shared<TMsgCentMessageOut>();
    ZorPlugInterface::MessageOutOp.set(services.installed);
}

void RestoreMessageCentre()
{
    TMsgCentServices& services = MsgCentServices();
    if (services.installed && ZorPlugInterface::MessageOutOp.get() == services.installed)
        ZorPlugInterface::MessageOutOp.set(services.replaced);
    services = {};

    TMsgCentGlobals& centre = MsgCent();
    MsgCentPopupKeeper().ReSertFormPos();
    centre.ThisList.FreeAll();
    // The history has to be saved before the lists are cleared below. A failed save is only
    // reported, so the exit still goes on to reset the globals.
    const QString dataFolder = MsgCentDataFolder();
    if (!dataFolder.isEmpty() && !SaveMsgCentHistory(dataFolder, centre.GMsgCentHistList))
        ZorPlugInterface::ReportGuardedError(QStringLiteral("StatusBarL2"), QStringLiteral("StateBarForm"),
                                             QStringLiteral("FormDestroy"),
                                             QStringLiteral("cannot save ") + MsgCentHistoryPath(dataFolder));
    centre.GMsgCentDateList.clear();
    centre.GMsgCentHistList.clear();
    centre.GAllowClose = true;
}

}  // namespace StatusBarL2
