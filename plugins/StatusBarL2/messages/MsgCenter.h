#pragma once

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QDialog;

// The status bar's message centre: the day's message list from the server,
// the messages not read yet, the notices for new ones and the blinking
// message-centre button, and the list window the button opens.
namespace StatusBarL2 {

// What the message centre needs of the status-bar window.
class IMsgCentHost {
public:
    virtual ~IMsgCentHost() = default;
    // Shows (true) or blanks the message-centre button's picture: the glyph
    // bar's AltMsgCentState.
    virtual void AltMsgCentState(bool show) = 0;
    // Requests both lists of the status bar from the server again.
    virtual void SendDataCommand() = 0;
};

// The server file of the message list.
inline const QString MsgCenterListFile = QStringLiteral("KTLV\\消息中心\\DataList.dat");

class TMsgCenter {
public:
    using TClock = std::function<QDateTime()>;
    // Runs the list window modally; tests stand in for the user.
    using TRunModal = std::function<int(QDialog&)>;

    static constexpr int BlinkMs = 300;
    // Messages published less than this many minutes ago raise a notice.
    static constexpr int FreshMinutes = 20;
    // A received list larger than this is not read.
    static constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

    // clock gives China time now; runModal shows the list window modally.
    explicit TMsgCenter(IMsgCentHost& host, TClock clock = {}, TRunModal runModal = {});
    ~TMsgCenter();
    TMsgCenter(const TMsgCenter&) = delete;
    TMsgCenter& operator=(const TMsgCenter&) = delete;

    // Loads a received message list, from the stream or else from the file
    // when it exists, rebuilds the pending list and checks it.
    void LoadMsgCenterData(const QString& fileName, const QByteArray& stream, bool fromStream);
    // Blinks the button while messages are pending and raises notices for
    // them, unless "所有栏目都不弹出" is on. Nothing while the list is open.
    void ChkHaveWarnMsg();
    // Raises the notice of one message when it was published less than 20
    // minutes ago (by the time of day) and records it as shown.
    void PopupMsg(const QString& id);
    // Opens the list window: the message-centre button and a click on a notice.
    void ReadCenterMsg();

    // The message shown as a notice last.
    const QString& CurNoticeID() const { return FCurNoticeID; }
    bool IsListOpen() const { return FListOpen; }
    bool IsBlinking() const { return FBlinkTimer.isActive(); }
    // Whether a message list was loaded.
    bool IsMsgDataOpen() const { return FMsgDataOpen; }
    const classlib::ClientDataSet& Messages() const { return FMsgData; }

private:
    void LoadList(const QString& fileName, const QByteArray& stream, bool fromStream);
    void RebuildPending();
    void RunList();
    void BlinkTick();
    void StopBlinking();

    IMsgCentHost& FHost;
    TClock FClock;
    TRunModal FRunModal;
    classlib::ClientDataSet FMsgData;
    bool FMsgDataOpen = false;
    QString FCurNoticeID;
    bool FListOpen = false;
    bool FBlinkShown = true;
    QTimer FBlinkTimer;
    // Notice click handlers hold it weakly: a notice may outlive the centre.
    std::shared_ptr<TMsgCenter*> FSelf;
};

}  // namespace StatusBarL2
