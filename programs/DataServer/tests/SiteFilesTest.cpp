/*
 * Checks the generated documents and the skin archives, both at the functions that build them and
 * as a running server hands them out over HTTP. For the documents, one test looks at the bytes of
 * each type and another at the paths the server answers or refuses. For the skins, a single test
 * follows the chain a reader of skinInfo.txt would: fetch the list, take an archive's address and
 * hash from it, fetch the archive, compare the hash and open the zip. The tests that need a server
 * start their own, so no state passes between them.
 */
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/accounts/QwggDocuments.h"
#include "DataServer/accounts/SkinArchives.h"

#include "ZorCompresse100/ZipArchive.h"
#include "classlib/IniFile.h"

#include "TestFiles.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// The digest as 64 lower-case hex digits. The comparison with skinInfo.txt is case-sensitive, so
// the list has to use the same form.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every entry of the cross-reference table points at its object.
void expectXrefOffsetsRight(const QByteArray& pdf)
{
    // The search includes the line break before the keyword, so that the end of "startxref" is not
    // taken for the table, and the 1 steps over that break. Without a table lastIndexOf gives -1,
    // the sum is 0 and the assertion ends the helper.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(xref, 0);
    EXPECT_TRUE(pdf.endsWith("startxref\n" + QByteArray::number(xref) + "\n%%EOF\n"));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    // The table's second line holds the first object number and the count, so "0 6" gives 6, with
    // object 0 counted in.
    const int count = lines[1].split(' ')[1].toInt();
    ASSERT_GT(count, 1);
    for (int object = 1; object < count; ++object) {
        const qsizetype offset = lines[2 + object].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n")) << object;
    }
}

}  // namespace

TEST(QwggDocuments, EachTypeIsADocumentOfThatType)
{
    const QStringList path = {QStringLiteral("2024"), QStringLiteral("600000"), QStringLiteral("20240305001.pdf")};
    const std::optional<QByteArray> pdf = qwggDocument(path);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->startsWith("%PDF-1.4\n"));
    expectXrefOffsetsRight(*pdf);
    EXPECT_TRUE(pdf->contains("<< /Type /Pages /Kids [3 0 R] /Count 1 >>"));
    EXPECT_TRUE(pdf->contains("3 0 obj\n<< /Type /Page /Parent 2 0 R")) << "the one page a reader shows";
    // "[模拟]" in the page's text, as UCS-2.
    EXPECT_TRUE(pdf->contains("<005B6A2162DF005D"));

    const std::optional<QByteArray> doc = qwggDocument({QStringLiteral("a.doc")});
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->startsWith("{\\rtf1"));
    const std::optional<QByteArray> txt = qwggDocument({QStringLiteral("x"), QStringLiteral("b.txt")});
    ASSERT_TRUE(txt);
    EXPECT_TRUE(QString::fromUtf8(*txt).startsWith(QStringLiteral("[模拟]b\n文件：QWGG/x/b.txt\n")));
    const std::optional<QByteArray> xls = qwggDocument({QStringLiteral("c.xls")});
    ASSERT_TRUE(xls);
    EXPECT_TRUE(xls->startsWith("<?xml"));
    EXPECT_TRUE(xls->contains("<Data ss:Type=\"String\">[模拟]c</Data>"));

    EXPECT_EQ(qwggDocument(path), pdf) << "the same path gives the same bytes";
    // No document comes from an unknown suffix, a suffix with no name before it, a name without a
    // dot, a known suffix that is not the last one, or an empty path.
    for (const QStringList& none : {QStringList{QStringLiteral("a.exe")}, QStringList{QStringLiteral(".pdf")},
                                    QStringList{QStringLiteral("pdf")}, QStringList{QStringLiteral("a.pdf.zip")},
                                    QStringList{}})
        EXPECT_FALSE(qwggDocument(none)) << none.join(u'/').toStdString();
}

TEST(QwggDocuments, AreServedForPlainPathsOnly)
{
    TestServer server;
    // Upper and lower case both work in folder and suffix, a name may be percent-encoded UTF-8,
    // and %5C, an encoded backslash, parts folders as a slash does.
    for (const QByteArray target : {"/QWGG/2024/AN202403051234.PDF", "/qwgg/report.doc", "/QWGG/%E5%85%AC%E5%91%8A.txt",
                                    "/QWGG%5Cyear%5Cc.xls"}) {
        SCOPED_TRACE(target.constData());
        EXPECT_EQ(httpGet(server.httpPort(), target).statusLine, "HTTP/1.1 200 OK");
    }
    EXPECT_TRUE(httpGet(server.httpPort(), "/QWGG/a.pdf").head.contains("Content-Type: application/pdf"));
    // The third target would lead back to a servable path if its dots were resolved, yet it is
    // refused just like the encoded dots after it.
    for (const QByteArray target : {"/QWGG/a.html", "/QWGG/a%20b.pdf", "/QWGG/../QWGG/a.pdf", "/QWGG/%2E%2E/a.pdf",
                                    "/QWGG/a*.pdf", "/QWGG/", "/QWGG/x/.pdf"}) {
        SCOPED_TRACE(target.constData());
        EXPECT_EQ(httpGet(server.httpPort(), target).statusLine, "HTTP/1.1 404 Not Found");
    }
}

TEST(SkinArchives, SkinInfoNamesEachArchiveWithItsHash)
{
    TestServer server;
    const HttpResponse info = httpGet(server.httpPort(), "/Skin/skinInfo.txt");
    ASSERT_EQ(info.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(info.body, skinInfoFile());
    const QTemporaryDir dir;
    // IniFile takes a path, so the body goes through a temporary file, which the directory removes
    // with itself when the test ends.
    testsupport::writeFile(dir.filePath(QStringLiteral("skinInfo.txt")), info.body);
    const classlib::IniFile ini(dir.filePath(QStringLiteral("skinInfo.txt")));
    EXPECT_EQ(ini.readString(QStringLiteral("皮肤设置"), QStringLiteral("皮肤版本"), {}), QStringLiteral("1.0"));

    const struct {
        const char* name;
        const char* folder;
    } skins[] = {{"股市经典", "Gsjd"}, {"夏日激情", "hsjq"}, {"金秋清凉", "qlxr"}};
    // Fatal, because the loop indexes skinArchives() by the positions of this table.
    ASSERT_EQ(skinArchives().size(), std::size(skins));
    for (std::size_t index = 0; index < std::size(skins); ++index) {
        const QString name = QString::fromUtf8(skins[index].name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(skinArchives()[index].name, name) << "in the order of the theme indexes";
        const QString address = ini.readString(QStringLiteral("皮肤设置"), name, {});
        // The addresses in the list carry a fixed port. Only the part behind the prefix is kept
        // and asked of the test's own server, whatever its port, with the slash that the prefix
        // swallowed put back.
        const QString prefix = QStringLiteral("http://127.0.0.1:9101/");
        ASSERT_TRUE(address.startsWith(prefix));
        const HttpResponse archive = httpGet(server.httpPort(), "/" + address.sliced(prefix.size()).toUtf8());
        ASSERT_EQ(archive.statusLine, "HTTP/1.1 200 OK");
        EXPECT_EQ(ini.readString(QStringLiteral("皮肤设置"), name + QStringLiteral("_sha256"), {}).toLatin1(),
                  sha256(archive.body));

        const QString zip = dir.filePath(QStringLiteral("%1.zip").arg(index));
        testsupport::writeFile(zip, archive.body);
        QByteArray version;
        ASSERT_TRUE(ZorCompresse100::NewIZipInstance()->UnzipToStream(
            zip, QStringLiteral("Skin/%1/SkinVersion").arg(QLatin1StringView(skins[index].folder)), version));
        // Only the text before the first carriage return counts, so a file holding 1.0 and a line
        // end compares as 1.0.
        EXPECT_EQ(QString::fromLatin1(version.split('\r').first()),
                  ini.readString(QStringLiteral("皮肤设置"), QStringLiteral("皮肤版本"), {}))
            << "the installed version is the one skinInfo.txt expects";
    }
    EXPECT_EQ(httpGet(server.httpPort(), "/Skin/other.zip").statusLine, "HTTP/1.1 404 Not Found");
}
