#include "TestServer.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"

#include "TestFiles.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;
using namespace ZorCommandKey;

namespace {

qpl::TDFieldSet fileRequest(const QString& path, bool compress = false, const QByteArray& localHash = {})
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("Path"), path);
    request.AddUInt32(QStringLiteral("Compress"), compress ? 1 : 0);
    request.AddAscii(QStringLiteral("LocalHash"), localHash);
    request.AddUInt32(QStringLiteral("CommType"), 0);
    return request;
}

QByteArray md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper();
}

class FileServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.content().write(QStringLiteral("Config/SysList.dat"), contents);
        client.logIn(QString::fromLatin1(Active));
    }

    qpl::TDFieldSet download(const qpl::TDFieldSet& request)
    {
        return client.ask(QStringLiteral("FILE"), 1, request, 3);
    }

    const QByteArray contents = QByteArray("a data packet, or anything else: ").repeated(50);
    TestServer server;
    RawClient client{server.port()};
};

}  // namespace

TEST_F(FileServiceTest, SendsTheFilePlainOrCompressed)
{
    for (const QString& path : {QStringLiteral("Config/SysList.dat"), QStringLiteral("config\\SYSLIST.DAT")}) {
        SCOPED_TRACE(path.toStdString());
        const qpl::TDFieldSet plain = download(fileRequest(path));
        EXPECT_EQ(plain.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
        EXPECT_EQ(plain.GetUInt32("Compressed"), 0u);
        EXPECT_EQ(plain.GetBytes("Data"), contents);
    }
    const qpl::TDFieldSet compressed = download(fileRequest(QStringLiteral("Config/SysList.dat"), true));
    EXPECT_EQ(compressed.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(compressed.GetUInt32("Compressed"), 1u);
    EXPECT_LT(compressed.GetBytes("Data").size(), contents.size());
    EXPECT_EQ(ZorCompresse100::UnzipStrm(compressed.GetBytes("Data")), contents);
}

TEST_F(FileServiceTest, AMatchingHashMeansTheLocalFileIsNewest)
{
    const qpl::TDFieldSet same = download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex(contents)));
    EXPECT_EQ(same.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_LocalNewest));
    EXPECT_FALSE(same.IsHasField("Data"));
    const qpl::TDFieldSet lower =
        download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex(contents).toLower()));
    EXPECT_EQ(lower.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_LocalNewest));

    const qpl::TDFieldSet older = download(fileRequest(QStringLiteral("Config/SysList.dat"), false, md5Hex("old")));
    EXPECT_EQ(older.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(older.GetBytes("Data"), contents);
}

TEST_F(FileServiceTest, MissingFilesAndOutsidePathsAreNoFile)
{
    testsupport::writeFile(server.content().folder() + QStringLiteral("/../secret.txt"), "secret");
    const char* paths[] = {
        "Config/Missing.dat",
        "Config",
        "",
        "../secret.txt",
        "Config/../../secret.txt",
        "..\\secret.txt",
        "/etc/passwd",
        "\\etc\\passwd",
        "C:\\secret.txt",
        "c:secret.txt",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const qpl::TDFieldSet reply = download(fileRequest(QString::fromLatin1(path)));
        EXPECT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoFile));
        EXPECT_EQ(reply.GetUtf8("ErrMsg"), QStringLiteral("服务器不存在请求的文件"));
        EXPECT_FALSE(reply.IsHasField("Data"));
    }
}
