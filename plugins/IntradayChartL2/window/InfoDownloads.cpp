/*
 * Fetches three files that differ only in component name and receiver. A Start call sends the
 * server file name to its role, which answers through one of two callbacks, one for a saved local
 * copy and one for a stream. Both end in deliver, which posts the name and bytes to the thread of
 * the TInfoDownloads object.
 */
#include "IntradayChartL2/window/InfoDownloads.h"

#include "ZorControl/general/qplfile/ContextThread.h"
#include "qpl/FileRole.h"

#include <QFile>

namespace IntradayChartL2 {

// One download role as the chart window sets it up, handing each file to the
// receiver on its owner's thread.
class TInfoDownloads::TRole : public qpl::TQPLAsynDownFileRole {
public:
    TRole(QObject& owner, const QString& componentName, TReceiver receiver)
        : ownerThread_(owner), receiver_(std::move(receiver))
    {
        SetComponentName(componentName);
        SetDownWaitStartTime(500);
        SetDownWaitTimeOut(20000);
        SetIsCompress(true);
        SetIsStream(true);
        SetDefaultPath(QStringLiteral("\\"));
        SetDownWaitTips(false);
        SetDownFailTips(false);
        // GFE_LocalNewest counts as success here: the local copy is then read just like a freshly
        // downloaded one. Any other error ends without a call to the receiver.
        SetOnReciveAFile([this](auto*, const QString& serverFile, const QString& localFile, auto error) {
            if (error != ZorCommandKey::GFE_NoError && error != ZorCommandKey::GFE_LocalNewest)
                return;
            QFile local(localFile);
            if (local.open(QIODevice::ReadOnly))
                deliver(localFile.isEmpty() ? serverFile : localFile, local.readAll());
        });
        // The bytes come with the call, so nothing is read from disk and only GFE_NoError passes.
        SetOnReciveStearm([this](auto*, const QString& serverFile, const QString& localFile, auto error,
                                 const QByteArray& stream) {
            if (error == ZorCommandKey::GFE_NoError)
                deliver(localFile.isEmpty() ? serverFile : localFile, stream);
        });
    }

    // Stopped here and not left to the base class: both callbacks use ownerThread_ and receiver_,
    // which are gone by the time the base destructor runs.
    ~TRole() override { StopEvents(); }

    TRole(const TRole&) = delete;
    TRole& operator=(const TRole&) = delete;

private:
    // On the framework's file thread.
    void deliver(const QString& file, const QByteArray& bytes)
    {
        // The closure holds its own copies of the receiver, name and bytes, so a posted call does
        // not reach back into the role.
        ownerThread_.Post([receiver = receiver_, file, bytes] { receiver(file, bytes); });
    }

    const ZorControl::TContextThread ownerThread_;
    const TReceiver receiver_;
};

TInfoDownloads::TInfoDownloads(TReceiver relaInfo, TReceiver confIndex, TReceiver outRemark)
    : IADDscRelaInfo(std::make_unique<TRole>(*this, QStringLiteral("MGL2_IADDscRelaInfo"), std::move(relaInfo))),
      IADDscConfIndex(std::make_unique<TRole>(*this, QStringLiteral("MGL2_IADDscConfIndex"), std::move(confIndex))),
      IADDscOutRemark(std::make_unique<TRole>(*this, QStringLiteral("MGL2_IADDscOutRemark"), std::move(outRemark)))
{
}

TInfoDownloads::~TInfoDownloads() = default;

void TInfoDownloads::StartRelaInfo(const QString& serverFile)
{
    IADDscRelaInfo->SendCommand(serverFile, 0, 0);
}

void TInfoDownloads::StartConfIndex(const QString& serverFile)
{
    IADDscConfIndex->SendCommand(serverFile, 0, 0);
}

void TInfoDownloads::StartOutRemark(const QString& serverFile)
{
    IADDscOutRemark->SendCommand(serverFile, 0, 0);
}

}  // namespace IntradayChartL2
