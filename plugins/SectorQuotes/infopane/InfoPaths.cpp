/*
 * Builds server paths for industry news, announcements, reports and a security's own news. An
 * empty ID selects the list, any other ID the file of that item. The first three are assembled
 * here from fixed folders and checked parts, while security news is left to GraphKit once the code
 * service has supplied the exchange code.
 */
#include "SectorQuotes/infopane/InfoPaths.h"

#include "GraphKit/newsgrids/RelaInfoFiles.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

namespace SectorQuotes {

namespace {

const QString InfoPathsRoot = QStringLiteral("KTLV\\GLZX\\");
constexpr int InfoPathsCodeDigits = 6;

// "<folder>\<name>.dat" below the root when every part is plain; the folder
// may hold fixed separators of its own.
QString InfoPathsFile(const QString& folder, const QString& name, const QString& extension)
{
    // Only name is checked here, because folder holds separators; a caller must check each outside
    // part before joining it into folder.
    if (!classlib::isPlainPathComponent(name))
        return {};
    return InfoPathsRoot + folder + u'\\' + name + extension;
}

// The stock folder of a code's announcements or reports.
QString InfoPathsStock(const QString& code, const QString& kind, const QString& listName, const QString& id)
{
    // Keeps the last six characters, so "1600000" becomes "600000"; a shorter code stays whole.
    const QString six = code.right(InfoPathsCodeDigits);
    if (id.isEmpty()) {
        if (!classlib::isPlainPathComponent(six))
            return {};
        return InfoPathsRoot + QStringLiteral("股票\\") + six + u'\\' + kind + u'\\' + listName;
    }
    const QString padded = six.rightJustified(InfoPathsCodeDigits, u'0');
    if (!classlib::isPlainPathComponent(padded))
        return {};
    return InfoPathsFile(QStringLiteral("股票\\") + padded + u'\\' + kind, id, QStringLiteral(".dat"));
}

}  // namespace

QString IndustryNewsPath(const QString& boardName, const QString& id)
{
    if (!classlib::isPlainPathComponent(boardName))
        return {};
    // The list is named after its board: board "A" gives "行业\A\A.dat" below the root, and its item
    // "7" gives "行业\A\7.dat".
    return InfoPathsFile(QStringLiteral("行业\\") + boardName, id.isEmpty() ? boardName : id, QStringLiteral(".dat"));
}

QString NoticePath(const QString& code, const QString& id)
{
    return InfoPathsStock(code, QStringLiteral("公告"), QStringLiteral("StockNoticeList.dat"), id);
}

QString ReportPath(const QString& code, const QString& id)
{
    return InfoPathsStock(code, QStringLiteral("研报"), QStringLiteral("StockReportList.dat"), id);
}

QString SecurityNewsPath(const QString& code, const QString& id)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return {};
    return GraphKit::RelaInfoServerPath(
        {GraphKit::RelaInfoKindOf(code), codes->GetCodeCNum(code), id, QStringLiteral("股票2")});
}

}  // namespace SectorQuotes
