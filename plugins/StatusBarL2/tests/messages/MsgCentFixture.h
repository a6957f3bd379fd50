/*
 * Puts a test in control of what the message centre reads and calls: parameters and history in a
 * temporary folder, time from a member, messages as packed bytes. A derived test feeds rows
 * through Load, the centre turns them into pending and history lists and blink states, and the
 * test checks those lists and the recorders. The lists live in the shared object behind MsgCent(),
 * not in the fixture, so they are emptied before and after each test. Member order matters: what
 * the centre refers to is declared before it and outlives it.
 */
#pragma once

// What the message centre's tests share: the host's services in a temporary
// data folder, a recording notice service, a status-bar window that records
// what the centre asks of it, a fixed clock and message lists built from rows.
#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentOptions.h"
#include "StatusBarL2/messages/MsgCenter.h"
#include "StatusBarL2/messages/PlimoPopUp.h"

#include "ServiceFakes.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "palettehub/ParamServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace msgcenttest {

using namespace StatusBarL2;

// A trading morning, China time.
inline QDateTime MsgCentMorning()
{
    // A fixed instant keeps ages exact: a message of 5 minutes ago is dated 09:55:30, and one of
    // 40 minutes ago still falls on the same day.
    return QDateTime(QDate(2024, 6, 14), QTime(10, 0, 30), classlib::chinaZone());
}

// Tests fill this by position, so the order of the fields is part of its use.
struct MessageRow {
    QString id;
    int type;
    QString title;
    QString content;
    QDateTime published;
};

// The rows keep their order in the packet. Tests depend on that, because the centre takes the list
// from the top.
inline QByteArray MessageList(const std::vector<MessageRow>& rows)
{
    classlib::DataPacket packet;
    // The order here must match the order of the values pushed for each row below, as the values
    // carry no names.
    packet.fields = {{QStringLiteral("ID"), classlib::FieldType::String},
                     {QStringLiteral("Type"), classlib::FieldType::Integer},
                     {QStringLiteral("InfoTitle"), classlib::FieldType::String},
                     {QStringLiteral("Content"), classlib::FieldType::Memo},
                     {QStringLiteral("InfoPublDate"), classlib::FieldType::DateTime}};
    for (const MessageRow& row : rows)
        packet.rows.push_back({row.id, row.type, row.title, row.content, classlib::toDelphiDateTime(row.published)});
    return classlib::writeDataPacket(packet);
}

// Processes events until the condition holds; false after a generous limit.
inline bool MsgCentWaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(15))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // any event being processed.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Timers and queued calls of this thread run only while events are processed; sleeping
        // alone would never let the condition come true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

struct RaisedNotice {
    QString title;
    QString text;
    std::function<void()> onClick;
    int timeoutMs;
};

class RecordingNotices : public ZorPlugInterface::IMessageForm {
public:
    // The click action is stored and not run, so a test decides when the user clicks, even after
    // the centre is gone.
    void MessageOut(const QString& title, const QString& text, std::function<void()> onClick,
                    int timeoutMs) override
    {
        raised.push_back({title, text, std::move(onClick), timeoutMs});
    }
    void SetForm(int, int) override {}

    std::vector<RaisedNotice> raised;
};

class RecordingStatusBar : public IMsgCentHost {
public:
    void AltMsgCentState(bool show) override { states.push_back(show); }
    void SendDataCommand() override { ++downloads; }

    // One entry for each call, in order: false for the blanked picture, true for the shown one.
    std::vector<bool> states;
    int downloads = 0;
};

// The services in a fresh data folder; the message centre's lists empty.
class MsgCentServicesFixture : public ::testing::Test {
protected:
    MsgCentServicesFixture() { ResetMsgCent(); }
    // Members of derived fixtures, the centre among them, are already destroyed here, while the
    // services below are still assigned.
    ~MsgCentServicesFixture() override { ResetMsgCent(); }

    static void ResetMsgCent()
    {
        TMsgCentGlobals& centre = MsgCent();
        centre.ThisList.FreeAll();
        centre.GMsgCentDateList.clear();
        centre.GMsgCentHistList.clear();
        // The same five seconds that an unreadable setting gives.
        centre.GMsgCenterTimeout = 5;
        centre.GAllowClose = true;
        MsgCentPopupKeeper().ReSertFormPos();
    }

    // Ends in a slash, so callers append a relative path directly.
    QString DataFolder() const { return folder_.path() + u'/'; }

    // Whether every notice window closed and was freed.
    static bool Freed() { return MsgCentWaitUntil([] { return MsgCent().ThisList.Windows().isEmpty(); }); }

    void SetOption(const QString& name, const QString& value)
    {
        params->SetParamValue(MsgCentTypeSection, name, value, false);
    }

    // Declared first, so that the folder exists before the services that use its path and is
    // removed after them.
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("ZorUser.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> userParams_{ZorPlugInterface::UserParamServices, params};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder_.path())};
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debug_{ZorPlugInterface::DebugServers, debug};
};

// A message centre on a fixed clock, with every kind of message wanted and
// notices recorded.
class MsgCentFixture : public MsgCentServicesFixture {
protected:
    // Registration gives the options that have no value yet the value 1, which makes the four
    // kinds wanted.
    MsgCentFixture()
    {
        RegisterMsgCentParams();
        ZorPlugInterface::MessageOutOp.set(notices);
    }
    ~MsgCentFixture() override { ZorPlugInterface::MessageOutOp.reset(); }

    // The list comes from the bytes, so the file name stays empty; with false as the last argument
    // the centre reads the named file.
    void Load(const std::vector<MessageRow>& rows) { centre->LoadMsgCenterData(QString(), MessageList(rows), true); }

    // Up to 600 minutes ago stays on the morning's date (00:00:30); 601 would already be the day
    // before.
    MessageRow Published(const QString& id, int minutesAgo, int type = 1) const
    {
        return {id, type, QStringLiteral("标题") + id, QStringLiteral("正文") + id, now.addSecs(-60 * minutesAgo)};
    }

    // A reference to the live list: it changes with the next load, so copy it to compare two
    // states.
    const QStringList& Pending() const { return MsgCent().GMsgCentDateList; }
    const QStringList& History() const { return MsgCent().GMsgCentHistList; }

    QDateTime now = MsgCentMorning();
    std::shared_ptr<RecordingNotices> notices = std::make_shared<RecordingNotices>();
    RecordingStatusBar statusBar;
    // What the user does in the list window; by default closes it at once.
    std::function<void(QDialog&)> inList = [](QDialog&) {};
    // Last member, so it is destroyed before the window, clock and handler it calls. The second
    // callback takes the place of running the dialog and returns at once; both callbacks look up
    // now and inList at each call, so a test may change them after construction.
    std::unique_ptr<TMsgCenter> centre = std::make_unique<TMsgCenter>(
        statusBar, [this] { return now; },
        [this](QDialog& list) {
            inList(list);
            return 0;
        });
};

}  // namespace msgcenttest
