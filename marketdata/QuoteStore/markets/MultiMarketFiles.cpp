/*
 * Maps a security to its file paths on the server and on disk, and maps a received file name back
 * to market and code. Paths are built from a market folder, a subfolder for the kind of file, and
 * a name of prefix, underscore and code. The two directions must stay in step: market 31 loses two
 * leading characters when the name is built and gets "HK" back when it is parsed.
 */
#include "QuoteStore/markets/detail/MultiMarketFiles.h"

#include <algorithm>

namespace QuoteStore {

namespace {

// Restricting codes to ASCII letters and digits keeps folder separators, dots and underscores out
// of the name, which the parser splits at the first underscore and dot.
bool IsPlainCode(const QString& code)
{
    return !code.isEmpty() &&
           std::ranges::all_of(code, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// The market folder (server and local), the name prefix and the body of a
// security's file names.
struct TMarketFolder {
    QString serverFolder;
    QString localFolder;
    QString name;
};

std::optional<TMarketFolder> MarketFolderOf(int marketType, const QString& codeCNum)
{
    const QString gg = QStringLiteral("KTLV\\GG\\");
    switch (marketType) {
    case 31:
        // "HK00001" becomes "31_00001"; the caller has already refused codes of two characters or
        // fewer, which would leave nothing after the underscore.
        return TMarketFolder{gg, gg, QStringLiteral("31_") + codeCNum.mid(2)};
    case 32:
        return TMarketFolder{gg, gg, QStringLiteral("32_") + codeCNum};
    case 40:
        return TMarketFolder{QStringLiteral("KTLV\\WH\\"), QStringLiteral("KTLV\\WH\\"), QStringLiteral("40_") + codeCNum};
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
        return TMarketFolder{QStringLiteral("KTLV11\\QH\\"), QStringLiteral("KTLV\\QH\\"),
                             QString::number(marketType) + u'_' + codeCNum};
    case 60:
    case 61:
    case 62:
        return TMarketFolder{QStringLiteral("KTLV\\ZS\\"), QStringLiteral("KTLV\\ZS\\"), QStringLiteral("60_") + codeCNum};
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<TDscFile> DscFileOf(int marketType, const QString& codeCNum, const QString& folder)
{
    if (!IsPlainCode(codeCNum) || (marketType == 31 && codeCNum.size() <= 2))
        return std::nullopt;
    const std::optional<TMarketFolder> market = MarketFolderOf(marketType, codeCNum);
    if (!market)
        return std::nullopt;
    const QString relative = folder + market->name + QStringLiteral(".Dat");
    TDscFile file{market->serverFolder + relative, {}};
    // An empty localFile means the server path serves for both; only the futures types 50 to 54
    // set it.
    if (market->localFolder != market->serverFolder)
        file.localFile = market->localFolder + relative;
    return file;
}

std::optional<TDscFile> DscKLineFileOf(int marketType, const QString& codeCNum, TDscKLineKind kind, int year)
{
    switch (kind) {
    case TDscKLineKind::Days250:
        return DscFileOf(marketType, codeCNum, QStringLiteral("KLine\\250D\\"));
    case TDscKLineKind::Days20:
        return DscFileOf(marketType, codeCNum, QStringLiteral("KLine\\20D\\"));
    case TDscKLineKind::Year:
        // The year is padded to four digits, so 2024 gives "KLine\2024YD\".
        return DscFileOf(marketType, codeCNum, QStringLiteral("KLine\\%1YD\\").arg(year, 4, 10, QLatin1Char('0')));
    case TDscKLineKind::FiveMinutes20:
        return DscFileOf(marketType, codeCNum, QStringLiteral("KLine\\20D5M\\"));
    }
    return std::nullopt;
}

// For "60_ABC.Dat" the underscore is at 2 and the dot at 6, so three characters from position 3
// give "ABC". An empty market is refused, but an empty code is not.
std::optional<TDscFileName> ParseDscFileName(const QString& path)
{
    const QString name = QString(path).replace(u'/', u'\\').section(u'\\', -1);
    const qsizetype underscore = name.indexOf(u'_');
    const qsizetype dot = name.indexOf(u'.');
    if (underscore <= 0 || dot < 0 || dot < underscore)
        return std::nullopt;
    TDscFileName parsed{name.left(underscore), name.mid(underscore + 1, dot - underscore - 1)};
    if (parsed.market == u"31")
        parsed.code.prepend(QStringLiteral("HK"));
    return parsed;
}

}  // namespace QuoteStore
