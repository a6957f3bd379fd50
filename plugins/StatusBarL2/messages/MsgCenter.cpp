/*
 * Turns a received message list into a pending list, a blinking button and notices. Each load
 * rebuilds the pending ids in the shared MsgCent() state, and the check that follows starts or
 * stops the blink timer and raises notices from those ids. A click on a notice comes back through
 * ReadCenterMsg, which runs the list window modally and then checks again. Loading and opening the
 * list run under a guard named after the routine.
 */
#include "StatusBarL2/messages/MsgCenter.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentList.h"
#include "StatusBarL2/messages/MsgCentOptions.h"
#include "StatusBarL2/messages/MsgCenterPopup.h"
#include "StatusBarL2/messages/PlimoPopUp.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ChinaClock.h"

#include <QApplication>
#include <QFileInfo>

#include <stdexcept>
#include <vector>

namespace StatusBarL2 {

namespace {

const QString MsgCenterIdField = QStringLiteral("ID");
const QString MsgCenterTypeField = QStringLiteral("Type");
const QString MsgCenterPublishedField = QStringLiteral("InfoPublDate");

// The time of day in whole minutes, seconds dropped.
int MsgCenterMinuteOfDay(const QDateTime& moment)
{
    const QTime time = moment.time();
    return time.hour() * 60 + time.minute();
}

bool MsgCenterGuarded(const QString& routine, const std::function<void()>& body)
{
    return ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("StateBarForm"), routine, body);
}

}  // namespace

// An empty clock or runModal is replaced by the real one: China time and QDialog::exec. FSelf
// holds this object's address, and its weak copies expire when the centre is destroyed.
TMsgCenter::TMsgCenter(IMsgCentHost& host, TClock clock, TRunModal runModal)
    : FHost(host),
      FClock(clock ? std::move(clock) : TClock(classlib::chinaNow)),
      FRunModal(runModal ? std::move(runModal) : TRunModal([](QDialog& dialog) { return dialog.exec(); })),
      FSelf(std::make_shared<TMsgCenter*>(this))
{
    FBlinkTimer.setInterval(BlinkMs);
    QObject::connect(&FBlinkTimer, &QTimer::timeout, &FBlinkTimer, [this] { BlinkTick(); });
}

TMsgCenter::~TMsgCenter() = default;

void TMsgCenter::LoadMsgCenterData(const QString& fileName, const QByteArray& stream, bool fromStream)
{
    MsgCenterGuarded(QStringLiteral("LoadMsgCenterData"), [&] {
        LoadList(fileName, stream, fromStream);
        // Still false when the first file asked for does not exist. After an earlier successful
        // load it stays true, so a missing file leaves the old list in place and the pending ids
        // are worked out again from it.
        if (!FMsgDataOpen)
            return;
        // Must come before the check, which looks at the pending ids and not at the message list
        // itself.
        RebuildPending();
        ChkHaveWarnMsg();
    });
}

void TMsgCenter::LoadList(const QString& fileName, const QByteArray& stream, bool fromStream)
{
    if (fromStream) {
        // Exactly 16777216 bytes still passes. The throw leaves the guarded body of
        // LoadMsgCenterData, so neither the rebuild nor the check runs and the former pending ids
        // stay.
        if (stream.size() > MaxListBytes)
            throw std::length_error("message list too large");
        FMsgData.loadFromPacket(stream);
    } else {
        const QFileInfo file(fileName);
        if (!file.isFile())
            return;
        if (file.size() > MaxListBytes)
            throw std::length_error("message list too large");
        FMsgData.loadFromFile(fileName);
    }
    FMsgDataOpen = true;
}

// Today's messages from the top of the list, without those shown or read
// already and those of kinds not wanted; the history keeps only today's.
void TMsgCenter::RebuildPending()
{
    TMsgCentGlobals& centre = MsgCent();
    const TMsgCentOptions options = ReadMsgCentOptions();
    const QDate today = FClock().toTimeZone(classlib::chinaZone()).date();
    QStringList pending;
    std::vector<int> types;
    for (FMsgData.first(); !FMsgData.eof(); FMsgData.next()) {
        // Stops at the first message older than today, so the list has to be ordered newest first:
        // a message of today below an older one would not be seen.
        if (FMsgData.fieldByName(MsgCenterPublishedField).asDateTime().date() < today)
            break;
        pending << FMsgData.fieldByName(MsgCenterIdField).asString();
        types.push_back(FMsgData.fieldByName(MsgCenterTypeField).asInteger());
    }
    // Runs while pending still holds all of today's ids. After the filtering below, the ids
    // already shown would be missing from it and would be dropped from the history.
    centre.GMsgCentHistList.removeIf([&](const QString& id) { return !pending.contains(id); });
    // Goes backwards because removeAt shifts the later entries: types is not shortened, and the
    // indexes still to visit keep matching it.
    for (qsizetype index = pending.size() - 1; index >= 0; --index)
        if (centre.GMsgCentHistList.contains(pending[index]) || !options.Wants(types[std::size_t(index)]))
            pending.removeAt(index);
    centre.GMsgCentDateList = pending;
}

void TMsgCenter::ChkHaveWarnMsg()
{
    if (FListOpen)
        return;
    // A copy, so the indexes below hold even if the shared list changes while notices are raised.
    const QStringList pending = MsgCent().GMsgCentDateList;
    if (pending.isEmpty()) {
        FCurNoticeID.clear();
        StopBlinking();
        return;
    }
    if (!FBlinkTimer.isActive())
        FBlinkTimer.start();
    if (ReadMsgCentOptions().noPopups)
        return;
    // From the bottom of the list to the top, so FCurNoticeID ends as the topmost pending message.
    for (qsizetype index = pending.size() - 1; index >= 0; --index) {
        FCurNoticeID = pending[index];
        PopupMsg(pending[index]);
    }
}

void TMsgCenter::PopupMsg(const QString& id)
{
    if (!FMsgDataOpen || !FMsgData.locate(MsgCenterIdField, {id}))
        return;
    const QDateTime now = FClock().toTimeZone(classlib::chinaZone());
    const QDateTime published = FMsgData.fieldByName(MsgCenterPublishedField).asDateTime();
    // Whole minutes of the day are compared: published 10:05:50 and now 10:25:10 gives 625 - 605 =
    // 20, which is no longer fresh. A publishing time later than now gives a negative difference
    // and passes.
    if (MsgCenterMinuteOfDay(now) - MsgCenterMinuteOfDay(published) >= FreshMinutes)
        return;
    TMsgCentGlobals& centre = MsgCent();
    if (const auto notices = ZorPlugInterface::MessageOutOp.get()) {
        const std::weak_ptr<TMsgCenter*> self = FSelf;
        notices->MessageOut(
            FMsgData.fieldByName(QStringLiteral("InfoTitle")).asString(),
            FMsgData.fieldByName(QStringLiteral("Content")).asString(),
            [self] {
                // The lock fails once the centre is destroyed, and a late click then does nothing.
                if (const auto centreAlive = self.lock())
                    (*centreAlive)->ReadCenterMsg();
            },
            centre.GMsgCenterTimeout * 1000);
    }
    // Recorded even when no notice service is present; the next rebuild then leaves the id out of
    // the pending list.
    if (!centre.GMsgCentHistList.contains(id))
        centre.GMsgCentHistList << id;
}

void TMsgCenter::ReadCenterMsg()
{
    if (!FMsgDataOpen || FListOpen)
        return;
    // The modal list runs its own event loop, in which clicks and loads still arrive. The flag
    // turns away a second list and new notices, and must be cleared before the check below, which
    // returns at once while it is set.
    FListOpen = true;
    MsgCenterGuarded(QStringLiteral("ReadCenterMsg"), [this] { RunList(); });
    FListOpen = false;
    ChkHaveWarnMsg();
}

void TMsgCenter::RunList()
{
    StopBlinking();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<TfmMsgCenterPopup*>(window))
            window->hide();
    // The keeper would otherwise go on pointing at a notice just hidden here.
    MsgCentPopupKeeper().ReSertFormPos();
    const auto host = ZorPlugInterface::PlugSystemInfo.get();
    TfmMsgCentList fmMsgCentList(host ? host->GetMainForm() : nullptr);
    fmMsgCentList.SetData(FMsgData, FCurNoticeID, FClock().toTimeZone(classlib::chinaZone()).date());
    fmMsgCentList.FilllGrid();
    FRunModal(fmMsgCentList);
    if (MsgCent().GMsgCentDateList.isEmpty())
        FHost.SendDataCommand();
}

void TMsgCenter::BlinkTick()
{
    if (MsgCent().GMsgCentDateList.isEmpty()) {
        StopBlinking();
        return;
    }
    FBlinkShown = !FBlinkShown;
    FHost.AltMsgCentState(FBlinkShown);
}

void TMsgCenter::StopBlinking()
{
    FBlinkTimer.stop();
    // Stopping may fall in a blank phase, so the picture is put back and the next blinking starts
    // from shown.
    FBlinkShown = true;
    FHost.AltMsgCentState(true);
}

}  // namespace StatusBarL2
