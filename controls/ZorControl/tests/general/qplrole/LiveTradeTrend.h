#pragma once

// A live DataServer and the data role's shipped files, for tests that fill
// data-model datasets with the trade-trend list.
//
// Before each test: a DataServer on ephemeral loopback ports replaying
// CReplayDay, its market clock standing at CMarketTime; the message framework
// active and logged in as "alice"; the shipped template in the program files'
// template folder and the shipped FieldRelationShip.xml in a temporary work
// configuration folder; the role's unit started and TCampRecord registered.
// Connection() is a TDMConnection of type ctQPL configured with the shipped
// template; NewDataSet makes a dataset on it whose request names the codes.
//
//   class TrendGridTest : public qplroletest::LiveTradeTrend {};
//   TEST_F(TrendGridTest, ...)
//   {
//       auto dataSet = NewDataSet(TrendCodes());
//       dataSet->Open();
//       ASSERT_TRUE(WaitForRecords(*dataSet));
//   }
#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/DMStructure.h"
#include "ZorControl/general/qplrole/QPLEh.h"

#include "DataServer/ServerThread.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

#include "qpl/Control.h"
#include "qpl/Login.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ServiceFakes.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qplroletest {

using namespace ZorControl;

class LiveTradeTrend : public ::testing::Test {
public:
    static inline const QDate CReplayDay{2024, 3, 5};
    static inline const QTime CMarketTime{11, 0};
    static inline const QString CTemplateFile = QStringLiteral("L1_Dist_TradeTrend.xml");
    static constexpr qint32 CTemplateID = 67049;

    // A code list of A shares ("CodeNum", server "MarketType").
    using TCodes = std::vector<std::pair<QString, std::uint32_t>>;
    static TCodes TrendCodes()
    {
        const std::uint32_t shanghai = dataserver::market_type::toServer(10);
        const std::uint32_t shenzhen = dataserver::market_type::toServer(0);
        return {{QStringLiteral("600000"), shanghai}, {QStringLiteral("600036"), shanghai},
                {QStringLiteral("601318"), shanghai}, {QStringLiteral("600519"), shanghai},
                {QStringLiteral("000001"), shenzhen}, {QStringLiteral("000002"), shenzhen},
                {QStringLiteral("000858"), shenzhen}, {QStringLiteral("300750"), shenzhen}};
    }

    // Processes events until the condition holds; false after the patience.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + dataserver::test::Patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        ZorPlugInterface::DebugServers.set(debug_);
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(WorkFolder()));
        ASSERT_NO_FATAL_FAILURE(InstallShippedFiles());
        QPLEhInit();
        InitDMStructure();
        ASSERT_NO_FATAL_FAILURE(StartServer());
        ASSERT_NO_FATAL_FAILURE(ActivateFramework());
        ASSERT_NO_FATAL_FAILURE(LogIn());
        connection_ = std::make_unique<TDMConnection>();
        connection_->SetConnectionType(ctQPL);
        connection_->SetProperty(std::make_unique<TQPLAsynDataDownRoleProperty>(
            CTemplateID, QStringLiteral("TENDENCY_DIST"), CTemplateFile));
    }

    // Datasets go before their connection, the connection before the
    // framework, the framework before the server.
    void TearDown() override
    {
        dataSets_.clear();
        connection_.reset();
        login_.reset();
        control_.SetActive(false);
        server_.reset();
        QPLEhUnInit();
        QFile::remove(TemplatePath());
        ZorPlugInterface::SysWorkDataPath.reset();
        ZorPlugInterface::DebugServers.reset();
    }

    TDMConnection& Connection() const { return *connection_; }

    // A dataset on the connection whose request names the codes; the fixture
    // owns it.
    TDMDataSet& NewDataSet(TCodes codes)
    {
        auto dataSet = std::make_unique<TDMDataSet>();
        dataSet->SetOnDataFilled([codes = std::move(codes)](QObject*, void* request, QObject*, qint32&, bool&) {
            std::vector<qpl::TDFieldSet> entries;
            for (const auto& [code, marketType] : codes) {
                qpl::TDFieldSet entry;
                entry.AddAscii(QStringLiteral("CodeNum"), code);
                entry.AddUInt32(QStringLiteral("MarketType"), marketType);
                entries.push_back(entry);
            }
            static_cast<qpl::TDMessage*>(request)->AddSequence(QStringLiteral("L1_CodeNumList"),
                                                               qpl::TDSequence(std::move(entries)));
        });
        dataSet->SetDMConnection(connection_.get());
        dataSets_.push_back(std::move(dataSet));
        return *dataSets_.back();
    }

    // The entries of the dataset's root record; -1 while it has none.
    static int RecordCount(TDMDataSet& dataSet)
    {
        auto* root = dm_cast<TCampRecord>(dataSet.BeginRead());
        const int count = root ? root->CampRecordDatas->GetCount() : -1;
        dataSet.EndRead();
        return count;
    }
    // The codes of the records the dataset holds, sorted.
    static QStringList CodesShown(TDMDataSet& dataSet)
    {
        QStringList codes;
        if (auto* root = dm_cast<TCampRecord>(dataSet.BeginRead()))
            for (int i = 0; i < root->CampRecordDatas->GetCount(); ++i)
                codes.append(static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(i))->CodeNum);
        dataSet.EndRead();
        codes.sort();
        return codes;
    }
    static bool WaitForRecords(TDMDataSet& dataSet)
    {
        return WaitUntil([&] { return RecordCount(dataSet) > 0; });
    }

    QString WorkFolder() const { return temp_.filePath(QStringLiteral("work")) + u'/'; }
    QStringList DebugLines() const { return debug_->lines(); }

private:
    static QString TemplatePath() { return classlib::zorSoftFolder() + QStringLiteral("/template/") + CTemplateFile; }

    static void Install(const QString& shipped, const QString& target)
    {
        const QByteArray text = testsupport::readFile(QStringLiteral(SHIPPED_DEFAULTS_FOLDER) + shipped);
        ASSERT_FALSE(text.isEmpty()) << shipped.toStdString();
        testsupport::writeFile(target, text);
    }

    void InstallShippedFiles()
    {
        Install(QStringLiteral("/template/") + CTemplateFile, TemplatePath());
        Install(QStringLiteral("/Config/FieldRelationShip.xml"),
                WorkFolder() + QStringLiteral("Config/FieldRelationShip.xml"));
    }

    void StartServer()
    {
        dataserver::ServerConfig config = content_.config();
        QString error;
        std::optional<dataserver::MarketClock> replay = dataserver::MarketClock::replay(
            dataserver::TradingCalendar::shipped(), CReplayDay.toString(Qt::ISODate), CReplaySpeed, &error,
            [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
        ASSERT_TRUE(replay) << error.toStdString();
        config.marketClock = *replay;
        server_ = std::make_unique<dataserver::ServerThread>(std::move(config));
        ASSERT_TRUE(server_->start(&error)) << error.toStdString();
        // The replay starts at 09:15 when it is made; the clock then stands still at the market time.
        elapsed_->store(QTime(9, 15).msecsTo(CMarketTime) / CReplaySpeed);
    }

    void ActivateFramework()
    {
        const QString folder = temp_.filePath(QStringLiteral("qpl"));
        testsupport::writeFile(folder + QStringLiteral("/cfg/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_->port()).toUtf8());
        control_.SetAppFootPath(folder + QStringLiteral("/app"));
        control_.SetLogFullPath(folder + QStringLiteral("/log"));
        control_.SetCfgFullPath(folder + QStringLiteral("/cfg"));
        control_.SetActive(true);
    }

    // What the login window sends for a password or a machine id.
    static QString Digest(const QString& text)
    {
        return QString::fromLatin1(
            QCryptographicHash::hash(text.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    }

    void LogIn()
    {
        login_ = std::make_unique<qpl::TQPLLogin>();
        login_->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
        auto answer = std::make_shared<std::optional<qpl::TDMessage>>();
        auto mutex = std::make_shared<std::mutex>();
        login_->SetQPLOnAuthBackEven([answer, mutex](qpl::TQPLCComponent*, const qpl::TDMessage& msg) {
            std::lock_guard lock(*mutex);
            *answer = msg;
        });
        const QString user = QString::fromLatin1(dataserver::test::Active);
        login_->Login(user, Digest(dataserver::test::passwordOf(user)), false, QStringLiteral("5.2"),
                      Digest(QStringLiteral("machine")));
        const auto answered = [&] {
            std::lock_guard lock(*mutex);
            return answer->has_value();
        };
        ASSERT_TRUE(WaitUntil(answered)) << "no answer to the login";
        std::lock_guard lock(*mutex);
        ASSERT_EQ(qpl::GetUInt32Optional(**answer, QStringLiteral("ErrorCode")), 0u)
            << qpl::GetStringOptional(**answer, QStringLiteral("ErrorMsg")).toStdString();
    }

    static constexpr int CReplaySpeed = 60;

    QTemporaryDir temp_;
    std::shared_ptr<std::atomic<qint64>> elapsed_ = std::make_shared<std::atomic<qint64>>(0);
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    dataserver::test::TestContent content_;
    std::unique_ptr<dataserver::ServerThread> server_;
    qpl::TQPLOSGIControl control_;
    std::unique_ptr<qpl::TQPLLogin> login_;
    std::unique_ptr<TDMConnection> connection_;
    std::vector<std::unique_ptr<TDMDataSet>> dataSets_;
};

}  // namespace qplroletest
