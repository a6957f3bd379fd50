/*
 * Checks which report address a TQmxConfig ends up with, for different contents of WebInfo.txt and
 * with or without a local server. The fixture points the global work path at a temporary folder
 * and sets a server address; a test then writes the file and constructs a fresh TQmxConfig, which
 * reads both at once. The globals must therefore be set before the object is made.
 */
#include "QMXSYShare/web/QmxDefine.h"

#include "ServiceFakes.h"
#include "TestFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/LocalServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using QMXSYShare::TQmxConfig;

// A file that can't be opened reads as "(missing)", which keeps it apart from an empty file in the
// comparisons.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A work folder whose configuration holds the WebInfo.txt given, if any, and
// a local server on a port of its own.
class QmxConfigTest : public ::testing::Test {
protected:
    QmxConfigTest()
    {
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(work_.path()));
        ZorShare100::SetLocalServerHttpBase(QStringLiteral("http://127.0.0.1:40123/"));
    }
    ~QmxConfigTest() override
    {
        // Both globals outlive the fixture, so they are put back here. The body runs before work_
        // is destroyed, so the path is withdrawn while its folder still exists.
        ZorShare100::SetLocalServerHttpBase({});
        ZorPlugInterface::SysWorkDataPath.set(nullptr);
    }

    QString webInfo() const { return work_.filePath(QStringLiteral("Config/WebInfo.txt")); }

    QTemporaryDir work_;
};

// A key that is present but empty gives an empty address, not the built-in one. Section and key
// are found in lower case too, and a slash is added only where it is lacking.
TEST_F(QmxConfigTest, TheUsersReportAddressWinsAndEndsInASlash)
{
    const struct {
        const char* file;  // nullptr: no file
        const char* address;
    } cases[] = {
        {nullptr, "http://127.0.0.1:40123/YJBG/"},
        {"[CodeCount]\ncount=200\n", "http://127.0.0.1:40123/YJBG/"},
        {"[Web]\nOther=x\n", "http://127.0.0.1:40123/YJBG/"},
        {"[Web]\nYJBG=http://reports.example.com/yjbg\n", "http://reports.example.com/yjbg/"},
        {"[web]\nyjbg=http://reports.example.com/yjbg/\n", "http://reports.example.com/yjbg/"},
        {"[Web]\nYJBG=\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        QFile::remove(webInfo());
        if (c.file)
            testsupport::writeFile(webInfo(), c.file);
        // A new object for each case reads the file again; QmxParams() would keep the values of
        // its first call.
        EXPECT_EQ(TQmxConfig().ReportBaseURL, QString::fromLatin1(c.address));
        EXPECT_EQ(contentsOf(webInfo()), c.file ? QByteArray(c.file) : QByteArray("(missing)")) << "only read";
    }
}

TEST_F(QmxConfigTest, WithoutALocalServerOrAnAddressThereIsNone)
{
    // Replaces the address set by the fixture, so neither source has anything to offer.
    ZorShare100::SetLocalServerHttpBase({});
    testsupport::writeFile(webInfo(), "[Web]\n");
    EXPECT_TRUE(TQmxConfig().ReportBaseURL.isEmpty());
}

}  // namespace
