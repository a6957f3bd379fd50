/*
 * Decides which report addresses may be fetched, where their files go and which files may be
 * opened. CheckReportAddress goes from the address to the file name to the local path and stops at
 * the first test that fails, giving its reason through refusal. ReportOpenRefusal looks at the
 * finished file on disk before it is opened. No state is kept; the short overload reads the report
 * server and the data folder anew at each call.
 */
#include "QMXSYShare/download/ReportFiles.h"

#include "QMXSYShare/web/QmxDefine.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace QMXSYShare {
namespace {

constexpr std::array<QStringView, 9> DocumentSuffixes{u"pdf", u"doc", u"docx", u"xls", u"xlsx",
                                                      u"txt", u"htm", u"html", u"rtf"};

QString refusedAddress(const QUrl& address, const QString& reason)
{
    return QStringLiteral("report %1 refused: %2").arg(AddressForLog(address), reason);
}

// Without the path service the folder is empty, which CheckReportAddress then refuses.
QString workDataFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkDataPath() : QString();
}

}  // namespace

bool IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

bool IsReportDocumentName(QStringView fileName)
{
    // The last dot decides: "a.pdf.exe" has the suffix "exe" and fails, and so does a name without
    // a dot or with nothing after it.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView suffix = fileName.sliced(dot + 1);
    return std::ranges::any_of(DocumentSuffixes, [suffix](QStringView document) {
        return suffix.compare(document, Qt::CaseInsensitive) == 0;
    });
}

std::optional<TReportFile> CheckReportAddress(const QString& address, const QString& reportBase,
                                              const QString& dataFolder, QString* refusal)
{
    const QUrl url(QString(address).replace(u'\\', u'/'));
    const QUrl base(reportBase);
    const auto refuse = [&](const QString& reason) {
        if (refusal)
            *refusal = refusedAddress(url, reason);
        return std::nullopt;
    };
    if (!url.isValid() || !IsWebAddress(url))
        return refuse(QStringLiteral("not an http or https address"));
    // An empty base host refuses every address; compared alone, it would equal an address that has
    // no host either.
    if (base.host().isEmpty() || url.host().compare(base.host(), Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("not on the report server's host"));
    // QUrl gives the name percent-decoded, so "a%20b.pdf" is tested and stored as "a b.pdf".
    const QString name = url.fileName();
    if (!classlib::isPlainPathComponent(name))
        return refuse(QStringLiteral("the file name is no plain name"));
    if (!IsReportDocumentName(name))
        return refuse(QStringLiteral("not a document type"));
    const std::optional<QString> localFile =
        dataFolder.isEmpty() ? std::nullopt
                             : classlib::safeJoinWithoutLinks(dataFolder, ReportFolder.toString() + u'/' + name);
    if (!localFile)
        return refuse(QStringLiteral("no place for it in the report folder"));
    return TReportFile{url, *localFile};
}

std::optional<TReportFile> CheckReportAddress(const QString& address, QString* refusal)
{
    return CheckReportAddress(address, QmxParams().ReportBaseURL, workDataFolder(), refusal);
}

// Checks nothing, and adds no separator after the work data folder, so that path has to end in
// one.
QString ReportLocalFile(const QString& address)
{
    return workDataFolder() + ReportFolder.toString() + u'/' + classlib::fileNameOf(address);
}

QString ReportOpenRefusal(const QString& localFile)
{
    const QFileInfo file(localFile);
    if (!IsReportDocumentName(file.fileName()))
        return QStringLiteral("%1 not opened: not a document type").arg(file.fileName());
    // Both tests are needed, since isFile follows a link and is true for one that leads to a
    // regular file.
    if (file.isSymLink() || !file.isFile())
        return QStringLiteral("%1 not opened: no regular file").arg(file.fileName());
    if (file.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther))
        return QStringLiteral("%1 not opened: it may be run as a program").arg(file.fileName());
    return {};
}

QString AddressForLog(const QUrl& address)
{
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace QMXSYShare
