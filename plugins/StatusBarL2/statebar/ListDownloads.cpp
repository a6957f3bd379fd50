/*
 * Downloads the marquee and message lists through two file roles that share the same settings and
 * differ in component name. SetReceivers installs a handler on each role, and the Request methods
 * then send the server file's name. Receivers should be set before the first request, since a role
 * has no handler from here until then.
 */
#include "StatusBarL2/statebar/ListDownloads.h"

#include "ZorControl/general/qplfile/ContextThread.h"
#include "qpl/FileRole.h"

#include <QObject>

namespace StatusBarL2 {
namespace {

class TListRole final : public qpl::TQPLAsynDownFileRole {
public:
    explicit TListRole(const QString& componentName)
    {
        SetComponentName(componentName);
        SetDownWaitStartTime(500);
        SetDownWaitTimeOut(20000);
        SetIsCompress(true);
        SetIsStream(true);
        SetDefaultPath(QStringLiteral("\\"));
    }
    // Events are stopped here, while the role is still whole, so that none arrives during its
    // destruction.
    ~TListRole() override { StopEvents(); }

    void Deliver(const ZorControl::TContextThread& thread, IListDownloads::TReceiver receiver)
    {
        SetOnReciveStearm(ZorControl::StreamEventOn(
            thread, [receiver = std::move(receiver)](const QString& serverFile, const QString&,
                                                     ZorCommandKey::GETFILEERROR error, const QByteArray& stream) {
                // Errors are dropped without a word to the receiver, so a caller cannot tell a
                // failed download from one still under way. An empty receiver is skipped, because
                // calling an empty std::function throws.
                if (error == ZorCommandKey::GFE_NoError && receiver)
                    receiver(serverFile, stream);
            }));
    }
};

class TQplListDownloads final : public IListDownloads {
public:
    void SetReceivers(TReceiver marquee, TReceiver messages) override
    {
        const ZorControl::TContextThread thread(context_);
        IADDscRelaInfo.Deliver(thread, std::move(marquee));
        InfoAsynDownFileRole1.Deliver(thread, std::move(messages));
    }

    void RequestMarquee(const QString& serverFile) override { IADDscRelaInfo.SendCommand(serverFile, 0, 0); }
    void RequestMessages(const QString& serverFile) override { InfoAsynDownFileRole1.SendCommand(serverFile, 0, 0); }

private:
    // Declared before the roles so that it is destroyed after them: their handlers are tied to a
    // thread object made from it.
    QObject context_;
    TListRole IADDscRelaInfo{QStringLiteral("IADDscRelaInfo_StatusBarL2")};
    TListRole InfoAsynDownFileRole1{QStringLiteral("InfoAsynDownFileRole1_StatusBarL2")};
};

}  // namespace

std::unique_ptr<IListDownloads> MakeQplListDownloads()
{
    return std::make_unique<TQplListDownloads>();
}

}  // namespace StatusBarL2
