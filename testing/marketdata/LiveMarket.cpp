/*
 * Sets up a simulated market, the message framework, a login and a data module for each test, and
 * offers helpers to wait for what they produce. Control runs from the server, whose port the
 * framework's settings need, to the framework, the login and at last the module. Notices and debug
 * lines gather in recorders that the waiting helpers poll while they process the test thread's
 * events. The ports of the first start are kept in members, so a restarted server is found again
 * by the framework.
 */
#include "LiveMarket.h"

#include "TemplateDatabases.h"
#include "TestFiles.h"

#include "DataServer/market/TradingCalendar.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "classlib/ClientDataSet.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace QuoteStore::storetest {

using namespace ZorPlugInterface;

namespace {

// What the login window sends for a password or a machine id.
QString Digest(const QString& text)
{
    // Trimmed first, so " abc " and "abc" give the same digest: 32 hexadecimal digits in upper
    // case.
    return QString::fromLatin1(QCryptographicHash::hash(text.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Without a value the key alone decides; with one, both must be equal.
bool Matches(const std::pair<ZorCommandKey::TChangeKey, qint32>& notice, ZorCommandKey::TChangeKey key,
             std::optional<int> value)
{
    return notice.first == key && (!value || notice.second == *value);
}

}  // namespace

LiveMarket::LiveMarket()
    : debug_(std::make_shared<servicefakes::RecordingDebug>()), notices_(std::make_shared<RecordingNotices>())
{
}

LiveMarket::~LiveMarket() = default;

void LiveMarket::SetUp()
{
    ASSERT_TRUE(temp_.isValid());
    // The recorders go in first, so that whatever the later steps report is already kept.
    DebugServers.set(debug_);
    DownDataNoticeServices.set(notices_);
    ASSERT_TRUE(QDir().mkpath(WorkFolder() + QStringLiteral("Config")));
    SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(WorkFolder()));
    ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
    UserDataServices.set(testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(),
                                                       testsupport::TemplateDatabase::UserData,
                                                       temp_.filePath(QStringLiteral("UserData.Suc2")), 3));

    // The order is fixed: StartServer fills port_, ActivateFramework writes that port to its
    // settings, and LogIn needs the active framework. Each step is wrapped so that a failure
    // inside it ends SetUp too.
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(ActivateFramework());
    ASSERT_NO_FATAL_FAILURE(LogIn());

    store_ = MakeStore();
    QuoteStore5.set(store_);
    CodeNumServices.set(store_);
}

// The module and its roles go before the framework, the framework before the
// server, and the services last, so that nothing still running finds one gone.
void LiveMarket::TearDown()
{
    CodeNumServices.reset();
    QuoteStore5.reset();
    store_.reset();
    login_.reset();
    control_.SetActive(false);
    server_.reset();
    UserDataServices.reset();
    ZorDatabaseProcPools.reset();
    SysWorkDataPath.reset();
    DownDataNoticeServices.reset();
    DebugServers.reset();
    // A global flag that a level-2 test may have set; left on, it would carry over into the next
    // test.
    IsLevel2Power = false;
}

void LiveMarket::WriteTradingDays(QDate until)
{
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
    // One calendar month back from until: 2024-06-14 asks for the days from 2024-05-14. Each is
    // stored as text such as "2024-06-14", which fills the field's width of 10.
    const auto days = dataserver::TradingCalendar::shipped().tradingDays(until.addMonths(-1), until);
    ASSERT_TRUE(days);
    for (const QDate& day : *days)
        table.appendRecord({day.toString(Qt::ISODate)});
    const QString list = WorkFolder() + QStringLiteral("F9/CJ_JYRQ/DateList.dat");
    QDir().mkpath(QFileInfo(list).path());
    ASSERT_TRUE(table.saveToFile(list));
    // Comes after the file is saved, as the module is to read the new list.
    Store().InitDataArray();
}

QString LiveMarket::WorkFolder() const
{
    return temp_.filePath(QStringLiteral("work")) + u'/';
}

// The condition is tested before the clock, so one that already holds succeeds at once, without
// processing events. It is called again on each turn and should be cheap and free of side effects.
bool LiveMarket::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const auto end = std::chrono::steady_clock::now() + dataserver::test::WaitScale() * patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The short sleep keeps the loop from spinning when no events are pending.
        QThread::msleep(2);
    }
    return true;
}

bool LiveMarket::WaitForNotice(ZorCommandKey::TChangeKey key, std::optional<int> value) const
{
    // A notice posted before this call also counts, unless ForgetNotices came in between. Call
    // that before the action whose notice is awaited.
    return WaitUntil([&] { return NoticeCount(key, value) > 0; });
}

int LiveMarket::NoticeCount(ZorCommandKey::TChangeKey key, std::optional<int> value) const
{
    int count = 0;
    for (const auto& notice : NewNotices())
        count += Matches(notice, key, value) ? 1 : 0;
    return count;
}

void LiveMarket::ForgetNotices()
{
    // Moves a mark and leaves the recorder as it is. With 5 notices forgotten and 7 recorded,
    // NewNotices returns the last 2.
    forgottenNotices_ = notices_->notices().size();
}

std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> LiveMarket::NewNotices() const
{
    // A copy taken under the recorder's lock, so erasing from it changes nothing there. The
    // recorder only grows, which keeps the mark within its size.
    auto all = notices_->notices();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(forgottenNotices_));
    return all;
}

bool LiveMarket::WaitForDebugLine(const QString& text) const
{
    return WaitUntil([&] {
        const QStringList lines = DebugLines();
        return std::ranges::any_of(lines, [&](const QString& line) { return line.contains(text); });
    });
}

void LiveMarket::CallServer(const std::function<void(dataserver::DataServer&)>& work)
{
    server_->call(work);
}

bool LiveMarket::RestartServer()
{
    // Counted before the stop, because the log still holds the logins of earlier restarts; only a
    // higher count proves a new one.
    const int logins = FrameworkLogins();
    // The old server must be gone before the new one asks for the same ports.
    server_.reset();
    StartServer();
    // An ASSERT in StartServer returns only from there, so its failure has to be looked up here.
    if (HasFatalFailure())
        return false;
    return server_->port() == port_ && WaitUntil([&] { return FrameworkLogins() > logins; });
}

QString LiveMarket::FrameworkFolder() const
{
    return temp_.filePath(QStringLiteral("qpl"));
}

// The framework's log says each login after a reconnect.
int LiveMarket::FrameworkLogins() const
{
    const QByteArray log = testsupport::readFile(FrameworkFolder() + QStringLiteral("/log/qpl.log"));
    return static_cast<int>(log.count("logged in again"));
}

void LiveMarket::StartServer()
{
    dataserver::ServerConfig config = content_.config();
    // Zero at the first start; later starts ask for the ports stored at the end of this function.
    // AdjustServer runs afterwards and can still change them.
    config.port = port_;
    config.httpPort = httpPort_;
    AdjustServer(config);
    server_ = std::make_unique<dataserver::ServerThread>(std::move(config));
    QString error;
    ASSERT_TRUE(server_->start(&error)) << error.toStdString();
    port_ = server_->port();
    httpPort_ = server_->httpPort();
}

void LiveMarket::ActivateFramework()
{
    const QString folder = FrameworkFolder();
    // Written before SetActive, so the address is in place when the framework becomes active.
    testsupport::writeFile(folder + QStringLiteral("/cfg/qpl.ini"),
                           QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(port_).toUtf8());
    control_.SetAppFootPath(folder + QStringLiteral("/app"));
    control_.SetLogFullPath(folder + QStringLiteral("/log"));
    control_.SetCfgFullPath(folder + QStringLiteral("/cfg"));
    control_.SetActive(true);
}

void LiveMarket::LogIn()
{
    login_ = std::make_unique<qpl::TQPLLogin>();
    login_->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
    std::optional<qpl::TDMessage> answer;
    login_->SetQPLOnAuthBackEven([&answer](qpl::TQPLCComponent*, const qpl::TDMessage& msg) { answer = msg; });
    const QString user = QString::fromLatin1(dataserver::test::Active);
    login_->Login(user, Digest(dataserver::test::passwordOf(user)), false, QStringLiteral("5.2"),
                  Digest(QStringLiteral("machine")));
    const bool answered = WaitUntil([&] { return answer.has_value(); });
    if (!answered)
        login_.reset();  // a late answer must not reach the local
    ASSERT_TRUE(answered) << "no answer to the login";
    // The handler refers to the local answer, so it is taken off before this function returns.
    login_->SetQPLOnAuthBackEven({});
    ASSERT_EQ(qpl::GetUInt32Optional(*answer, QStringLiteral("ErrorCode")), 0u)
        << qpl::GetStringOptional(*answer, QStringLiteral("ErrorMsg")).toStdString();
}

}  // namespace QuoteStore::storetest
