/*
 * Builds the path of a security's history file from its market type and code number. The type
 * selects the market folder or ends the search without a result, and the code number is reduced to
 * the code in the file name. Names are put together with backslashes and become local paths only
 * in WorkFileName, which looks at the disk.
 */
#include "QuoteStore/files/HisFileNames.h"

#include "classlib/Paths.h"

#include <QFileInfo>

namespace QuoteStore {

namespace {

enum class TMarketFolder { Sz, Sh, AH };

std::optional<TMarketFolder> marketFolder(TMarketFolders folders, int marketType)
{
    const bool withIndexes = folders == TMarketFolders::WithIndexes;
    // With indexes the ranges end at 9 and 10 + 9 = 19, otherwise at 8 and 18.
    const int lastOfMarket = withIndexes ? 9 : 8;
    if (marketType >= 0 && marketType <= lastOfMarket)
        return TMarketFolder::Sz;
    if (marketType >= 10 && marketType <= 10 + lastOfMarket)
        return TMarketFolder::Sh;
    if (marketType == 30 || (withIndexes && marketType == 33))
        return TMarketFolder::AH;
    return std::nullopt;
}

QString kindFolder(THisFileKind kind)
{
    switch (kind) {
    case THisFileKind::Day:
        return QStringLiteral("SecuData\\Old\\");
    case THisFileKind::Week:
        return QStringLiteral("SecuData\\Old\\Week\\");
    case THisFileKind::Month:
        return QStringLiteral("SecuData\\Old\\Month\\");
    case THisFileKind::Minute:
        return QStringLiteral("SecuData\\Old\\Min\\");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

}  // namespace

std::optional<QString> SecurityFileRelativeName(const QString& kindFolder, TMarketFolders folders, int codeNum,
                                                int marketType)
{
    const auto market = marketFolder(folders, marketType);
    if (!market || codeNum < 0)
        return std::nullopt;
    // Indexed by TMarketFolder, so the order must follow that enum.
    static const char* const names[] = {"Sz\\", "Sh\\", "AH\\"};
    // 1000001 for Sz gives 000001.Dat, and 3000700 for AH gives 000700.Dat.
    const int code = codeNum % (*market == TMarketFolder::AH ? 3000000 : 1000000);
    return kindFolder + QLatin1String(names[static_cast<int>(*market)])
           + QStringLiteral("%1.Dat").arg(code, 6, 10, QLatin1Char('0'));
}

QString WorkFileName(const QString& workFolder, const QString& relativeName)
{
    // The spelling the store writes is found at once; another letter case is searched for.
    QString fileName = workFolder + QString(relativeName).replace(u'\\', u'/');
    if (QFileInfo::exists(fileName))
        return fileName;
    // A file that does not exist yet comes this way too, so a returned path does not prove that
    // there is a file.
    return classlib::localPath(workFolder + relativeName);
}

std::optional<QString> HisFileRelativeName(THisFileKind kind, int codeNum, int marketType)
{
    const auto folders = kind == THisFileKind::Day ? TMarketFolders::WithIndexes : TMarketFolders::StocksOnly;
    return SecurityFileRelativeName(kindFolder(kind), folders, codeNum, marketType);
}

std::optional<QString> HisFileName(const QString& workFolder, THisFileKind kind, int codeNum, int marketType)
{
    const auto relative = HisFileRelativeName(kind, codeNum, marketType);
    if (!relative)
        return std::nullopt;
    return WorkFileName(workFolder, *relative);
}

}  // namespace QuoteStore
