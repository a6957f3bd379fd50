#include "QuoteStore/files/detail/HisFileNames.h"

#include "classlib/Paths.h"

#include <QFileInfo>

namespace QuoteStore {

namespace {

enum class TMarketFolder { Sz, Sh, AH };

// Day files also hold the index types 9 and 19 and the A+H type 33.
std::optional<TMarketFolder> marketFolder(THisFileKind kind, int marketType)
{
    const bool day = kind == THisFileKind::Day;
    const int lastOfMarket = day ? 9 : 8;
    if (marketType >= 0 && marketType <= lastOfMarket)
        return TMarketFolder::Sz;
    if (marketType >= 10 && marketType <= 10 + lastOfMarket)
        return TMarketFolder::Sh;
    if (marketType == 30 || (day && marketType == 33))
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
    return {};
}

}  // namespace

std::optional<QString> HisFileRelativeName(THisFileKind kind, int codeNum, int marketType)
{
    const auto market = marketFolder(kind, marketType);
    if (!market || codeNum < 0)
        return std::nullopt;
    static const char* const names[] = {"Sz\\", "Sh\\", "AH\\"};
    const int code = codeNum % (*market == TMarketFolder::AH ? 3000000 : 1000000);
    return kindFolder(kind) + QLatin1String(names[static_cast<int>(*market)])
           + QStringLiteral("%1.Dat").arg(code, 6, 10, QLatin1Char('0'));
}

std::optional<QString> HisFileName(const QString& workFolder, THisFileKind kind, int codeNum, int marketType)
{
    const auto relative = HisFileRelativeName(kind, codeNum, marketType);
    if (!relative)
        return std::nullopt;
    // The spelling the store writes is found at once; another letter case is searched for.
    QString fileName = workFolder + QString(*relative).replace(u'\\', u'/');
    if (QFileInfo::exists(fileName))
        return fileName;
    return classlib::localPath(workFolder + *relative);
}

}  // namespace QuoteStore
