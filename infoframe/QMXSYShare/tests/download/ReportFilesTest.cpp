// The checks every report download and opening goes through.
#include "QMXSYShare/download/ReportFiles.h"

#include "../QmxTestSupport.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;

const QString ReportBase = QStringLiteral("http://Reports.Example.com:9101/YJBG/");

struct AddressCase {
    const char* address;
    const char* localName;  // nullptr: refused
    const char* reason;     // a part of the refusal
};

class ReportAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    qmxtest::WorkFolder work;
};

TEST_P(ReportAddressTest, OnlyDocumentsOfTheReportHostLandInYJBG)
{
    const AddressCase& c = GetParam();
    QString refusal;
    const std::optional<TReportFile> report =
        CheckReportAddress(QString::fromUtf8(c.address), ReportBase, work.dataFolder(), &refusal);
    if (!c.localName) {
        EXPECT_FALSE(report);
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QLatin1String("secret"))) << "no secret in the log";
        return;
    }
    ASSERT_TRUE(report) << refusal.toStdString();
    EXPECT_EQ(report->localFile, work.path(QStringLiteral("YJBG/") + QString::fromUtf8(c.localName)));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ReportAddressTest,
    ::testing::Values(
        AddressCase{"http://reports.example.com:9101/YJBG/20240614.pdf", "20240614.pdf", nullptr},
        AddressCase{"HTTPS://REPORTS.example.com/other/path/a.DOCX", "a.DOCX", nullptr},
        AddressCase{"http:\\\\reports.example.com\\YJBG\\2024\\b.xls", "b.xls", nullptr},
        AddressCase{"http://reports.example.com/YJBG/%E7%A0%94%E6%8A%A5.pdf?x=1#p2", "研报.pdf", nullptr},
        AddressCase{"http://reports.example.com/x/../../c.html", "c.html", nullptr},
        AddressCase{"http://evil.example.com/YJBG/a.pdf", nullptr, "host"},
        AddressCase{"http://reports.example.com.evil.cn/a.pdf", nullptr, "host"},
        AddressCase{"http://user:secret@evil.example.com/a.pdf?token=secret", nullptr, "host"},
        AddressCase{"ftp://reports.example.com/a.pdf", nullptr, "http"},
        AddressCase{"file:///etc/a.pdf", nullptr, "http"},
        AddressCase{"javascript:alert(1)", nullptr, "http"},
        AddressCase{"reports.example.com/a.pdf", nullptr, "http"},
        AddressCase{"http://reports.example.com/YJBG/", nullptr, "plain"},
        AddressCase{"http://reports.example.com/YJBG/a%20b.pdf", nullptr, "plain"},
        AddressCase{"http://reports.example.com/YJBG/a..pdf", nullptr, "plain"},
        AddressCase{"http://reports.example.com/YJBG/..pdf", nullptr, "plain"},
        AddressCase{"http://reports.example.com/YJBG/setup.exe", nullptr, "document"},
        AddressCase{"http://reports.example.com/YJBG/run.sh", nullptr, "document"},
        AddressCase{"http://reports.example.com/YJBG/a.pdf.desktop", nullptr, "document"},
        AddressCase{"http://reports.example.com/YJBG/report", nullptr, "document"},
        AddressCase{"http://reports.example.com/YJBG/a.js", nullptr, "document"}));

TEST(ReportAddressRuleTest, WithoutAReportAddressOrWorkFolderNothingIsDownloaded)
{
    qmxtest::WorkFolder work;
    const QString address = QStringLiteral("http://reports.example.com/a.pdf");
    QString refusal;
    EXPECT_FALSE(CheckReportAddress(address, QString(), work.dataFolder(), &refusal));
    EXPECT_TRUE(refusal.contains(QLatin1String("host")));
    EXPECT_FALSE(CheckReportAddress(address, ReportBase, QString(), &refusal));
    EXPECT_TRUE(CheckReportAddress(address, ReportBase, work.dataFolder(), nullptr));
}

TEST(ReportAddressRuleTest, AReportFileThatIsALinkIsRefused)
{
    qmxtest::WorkFolder work;
    testsupport::writeFile(work.path(QStringLiteral("elsewhere/a.pdf")), "x");
    QDir().mkpath(work.path(QStringLiteral("YJBG")));
    ASSERT_TRUE(QFile::link(work.path(QStringLiteral("elsewhere/a.pdf")), work.path(QStringLiteral("YJBG/a.pdf"))));
    QString refusal;
    EXPECT_FALSE(CheckReportAddress(QStringLiteral("http://reports.example.com/a.pdf"), ReportBase,
                                    work.dataFolder(), &refusal));
    EXPECT_TRUE(refusal.contains(QLatin1String("report folder")));
}

TEST(ReportAddressRuleTest, TheCallersLocalFileIsTheAddressesLastPartInYJBG)
{
    qmxtest::WorkFolder work;
    EXPECT_EQ(ReportLocalFile(QStringLiteral("http://h/a/b.pdf")), work.path(QStringLiteral("YJBG/b.pdf")));
    EXPECT_EQ(ReportLocalFile(QStringLiteral("2024\\c.pdf")), work.path(QStringLiteral("YJBG/c.pdf")));
}

struct OpenCase {
    const char* name;
    QFile::Permissions permissions;
    bool opened;
};

TEST(ReportOpenTest, OnlyPlainDocumentsWithoutAnExecutableBitAreOpened)
{
    qmxtest::WorkFolder work;
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const OpenCase cases[] = {
        {"a.pdf", plain, true},
        {"b.HTML", plain, true},
        {"c.rtf", plain | QFile::ReadGroup, true},
        {"d.pdf", plain | QFile::ExeOwner, false},
        {"e.doc", plain | QFile::ExeOther, false},
        {"f.exe", plain, false},
        {"g.sh", plain, false},
        {"h.desktop", plain, false},
    };
    for (const OpenCase& c : cases) {
        const QString path = work.path(QStringLiteral("YJBG/") + QLatin1String(c.name));
        testsupport::writeFile(path, "%PDF-1.4");
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        EXPECT_EQ(ReportOpenRefusal(path).isEmpty(), c.opened) << c.name;
    }
    QDir().mkpath(work.path(QStringLiteral("YJBG/folder.pdf")));
    EXPECT_FALSE(ReportOpenRefusal(work.path(QStringLiteral("YJBG/folder.pdf"))).isEmpty());
    EXPECT_FALSE(ReportOpenRefusal(work.path(QStringLiteral("YJBG/missing.pdf"))).isEmpty());
    ASSERT_TRUE(QFile::link(work.path(QStringLiteral("YJBG/a.pdf")), work.path(QStringLiteral("YJBG/link.pdf"))));
    EXPECT_FALSE(ReportOpenRefusal(work.path(QStringLiteral("YJBG/link.pdf"))).isEmpty());
}

}  // namespace
