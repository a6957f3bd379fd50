// A page's download road against a scripted server: the key's server file is
// asked for, lands in the work data folder at its server path and comes back
// with its key on the page's thread, while the information service takes
// nothing from a cache of its own.
#include "NewsCommon/info/InfoDown.h"
#include "NewsCommon/info/InfoFileRole.h"
#include "NewsCommon/info/InfoIntf.h"

#include "../NewsCommonFixtures.h"
#include "QplFixture.h"

#include "classlib/ClientDataSet.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace NewsCommon;
using newscommontest::WorkFolder;
using qpltest::FakeServer;
using qpltest::Received;

// The one path the scripted server knows. Requests for other paths are answered with GFE_NoFile,
// which drives the failure branch.
const QString BasicInfoFile = QStringLiteral("GGJJ\\股票基本信息\\600000.dat");

QByteArray basicInfoPacket()
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("证券简称"), classlib::FieldType::String, 20},
                       {QStringLiteral("IsJRG"), classlib::FieldType::String, 1}});
    data.appendRecord({QStringLiteral("浦发银行"), QStringLiteral("1")});
    return data.saveToPacket();
}

// Connects a real TInfoFileRole to the scripted server and records what comes back in two parallel
// lists, one of results and one of the threads they came on.
class InfoFileRoleTest : public qpltest::QplFixture {
protected:
    void SetUp() override
    {
        QplFixture::SetUp();
        // Requests to other services get no reply from this handler. A FILE request gets an error
        // code in either case, and the data fields follow just for the known path.
        server_.setHandler([](FakeServer& server, const Received& request) {
            if (request.frame.service != u"FILE")
                return;
            const bool known = request.frame.fields.GetUtf8(QStringLiteral("Path")) == BasicInfoFile;
            qpl::TDFieldSet answer;
            answer.AddUInt32(QStringLiteral("ErrCode"), known ? ZorCommandKey::GFE_NoError : ZorCommandKey::GFE_NoFile);
            if (known) {
                // Marks Data as sent plain, matching the packet bytes added next.
                answer.AddUInt32(QStringLiteral("Compressed"), 0);
                answer.AddBytes(QStringLiteral("Data"), basicInfoPacket());
            }
            server.reply(request, answer);
        });
        // The file service goes in after the base fixture is up, and TearDown takes it out before
        // the base goes down.
        InstallInfoDown();
    }
    void TearDown() override
    {
        UnInstallInfoDown();
        QplFixture::TearDown();
    }

    // The server records requests to other services too, so the list is filtered by service and
    // keeps the order of arrival.
    QStringList askedPaths() const
    {
        QStringList paths;
        for (const Received& request : server_.received())
            if (request.frame.service == u"FILE")
                paths << request.frame.fields.GetUtf8(QStringLiteral("Path"));
        return paths;
    }

    WorkFolder work;
    QObject page;
    QStringList arrived;  // "key|local file", or "failed key", on the page's thread
    QList<QThread*> threads;
    // Declared last because its callbacks write to arrived and threads and it refers to page.
    // Members are destroyed in reverse order, so the role goes before the things it uses.
    TInfoFileRole role{
        page,
        [this](const QString& key, const QString& localFile) {
            arrived << key + u'|' + localFile;
            threads << QThread::currentThread();
        },
        [this](const QString& key) {
            arrived << QStringLiteral("failed ") + key;
            threads << QThread::currentThread();
        }};
};

TEST_F(InfoFileRoleTest, TheKeysFileArrivesInTheWorkDataFolderAndComesBackWithItsKey)
{
    const QString local = work.path(QStringLiteral("GGJJ/股票基本信息/600000.dat"));
    TInfo info;
    // False tells the caller to fetch the file itself, which the next step does through the role.
    EXPECT_FALSE(info.TakeIntelFile(BasicInfoFile, local)) << "nothing at hand: the page downloads";
    ASSERT_TRUE(role.SendKey(QStringLiteral("股票基本信息,600000")));
    // SendKey just starts the request. The answer arrives later, so the test waits for the first
    // entry before reading it.
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrived.size() == 1; }));
    EXPECT_EQ(arrived.front(), QStringLiteral("股票基本信息,600000|") + local);
    classlib::ClientDataSet data;
    // Loading the file from disk proves that a readable packet was stored, not merely that a path
    // was reported.
    data.loadFromFile(local);
    EXPECT_EQ(data.fieldByName(QStringLiteral("证券简称")).asString(), QStringLiteral("浦发银行"));
    EXPECT_FALSE(info.TakeIntelFile(BasicInfoFile, local)) << "the file is there; every request goes to the server";

    // This key makes a plain path, so SendKey accepts it. The failure comes from the server's
    // answer and arrives through the second callback.
    ASSERT_TRUE(role.SendKey(QStringLiteral("新会计制度报表清单,600000,3")));
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived.back(), QStringLiteral("failed 新会计制度报表清单,600000,3"));
    // Each key caused exactly one request, and the calls to TakeIntelFile caused none.
    EXPECT_EQ(askedPaths(), (QStringList{BasicInfoFile, QStringLiteral("GGJJ\\新会计制度报表清单\\600000\\3.dat")}));
    // Success and failure both have to come back on the page's thread, where widgets may be
    // touched.
    EXPECT_EQ(threads, (QList<QThread*>{page.thread(), page.thread()}));
    EXPECT_TRUE(role.GetDownWaitTips());
    EXPECT_EQ(role.GetComponentName(), QStringLiteral("DownFileRole_comm"));
}

TEST_F(InfoFileRoleTest, AKeyOfNoPlainPathAsksNothing)
{
    EXPECT_FALSE(role.SendKey(QStringLiteral("股票基本信息,..\\..\\Config")));
    EXPECT_FALSE(role.SendKey(QStringLiteral("股票基本信息,")));
    // A valid key follows the refused ones as a marker. Once its file has arrived, the list of
    // asked paths must hold that one request and nothing from the two before it.
    role.SendKey(QStringLiteral("股票基本信息,600000"));
    ASSERT_TRUE(qpltest::waitUntil([&] { return arrived.size() == 1; }));
    EXPECT_EQ(askedPaths(), QStringList{BasicInfoFile});
}

}  // namespace
