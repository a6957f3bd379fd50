#pragma once

#include "QMXSYShare_export.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

// The research reports of the download window: documents of the report web
// server, kept in the work data folder's "YJBG\" under the file name of their
// address, and opened with the program the desktop has for their type. Every
// road to a report (the web window's report links, the show-more lists, the
// report pages) goes through these checks, so that no page or list can make
// the terminal fetch from another host, write outside that folder or open a
// program.
namespace QMXSYShare {

// The local folder of the reports, below the work data folder.
inline constexpr QStringView ReportFolder = u"YJBG";

// Whether the address is http or https (any letter case).
QMXSYSHARE_EXPORT bool IsWebAddress(const QUrl& address);

// Whether a file name is of a document type the reports may be: pdf, doc,
// docx, xls, xlsx, txt, htm, html or rtf (any letter case).
QMXSYSHARE_EXPORT bool IsReportDocumentName(QStringView fileName);

struct TReportFile {
    QUrl address;
    QString localFile;
};

// The report file a download address leads to. Nothing, with the reason in
// refusal, unless the address is http or https on reportBase's host, the last
// component of its path is a plain file name (classlib::isPlainPathComponent)
// of a document type, and that name inside dataFolder's YJBG folder is no
// link. The address is read with "\" as "/".
QMXSYSHARE_EXPORT std::optional<TReportFile> CheckReportAddress(const QString& address, const QString& reportBase,
                                                               const QString& dataFolder, QString* refusal);
// The same against QmxParams' report address and the work data folder.
QMXSYSHARE_EXPORT std::optional<TReportFile> CheckReportAddress(const QString& address, QString* refusal);

// The local file a caller names for a report address: the work data
// folder's YJBG folder and the address's last part (after its last "/" or
// "\"). CheckReportAddress names the same file for an address it passes.
QMXSYSHARE_EXPORT QString ReportLocalFile(const QString& address);

// Why a downloaded report may not be opened; empty when it may: a regular
// file of a document type without an executable bit.
QMXSYSHARE_EXPORT QString ReportOpenRefusal(const QString& localFile);

// The address as the debug log may show it: without user name, password,
// query or fragment.
QMXSYSHARE_EXPORT QString AddressForLog(const QUrl& address);

}  // namespace QMXSYShare
