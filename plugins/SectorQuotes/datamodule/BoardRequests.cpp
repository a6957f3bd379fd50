/*
 * Turns board ids, sort settings and code numbers into the texts that data-centre requests carry.
 * The functions keep no state between calls. The code lists are built by asking TCodeFacts about
 * one code at a time; DDEItems returns one entry per code, blanks included, and JoinRequestItems
 * drops the blanks when the entries become one text.
 */
#include "SectorQuotes/datamodule/BoardRequests.h"

#include "SectorQuotes/data/PublicVar.h"
#include "SectorQuotes/rows/detail/CodeFacts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QStringList>

namespace SectorQuotes {

namespace {

constexpr int SectorBase = 100000;
constexpr int NamedBoardBase = 200000;

bool IsSectorRange(int CID) { return CID > SectorBase && CID < NamedBoardBase; }

}  // namespace

std::optional<QString> BoardIdText(int CID, TSecQuotesDataType kind)
{
    // Both ends are open: 100005 gives "5", while 100000 itself goes on to the cases below.
    if (IsSectorRange(CID))
        return QString::number(CID - SectorBase);
    if (kind == cdtFina)
        return std::nullopt;
    // Two digits are a minimum, not a limit: 200005 gives "N05" and 200123 gives "N123".
    if (CID > NamedBoardBase)
        return QStringLiteral("N%1").arg(CID - NamedBoardBase, 2, 10, QLatin1Char('0'));
    return QString::number(CID);
}

QString SortedPageString(const TSortedInfo& info, int fromPos, int defRowCount)
{
    // Column 3, parent 1, board 5, position 25, 24 rows, descending gives "3|1|5|25|24|2". An
    // empty field still keeps its place between the bars.
    return QStringList{info.ColID.Text(), info.PID.Text(), info.CID.Text(), QString::number(fromPos),
                       QString::number(defRowCount), info.UpDown.Text()}
        .join(QLatin1Char('|'));
}

QString JoinRequestItems(const std::vector<QString>& items)
{
    QStringList kept;
    for (const QString& item : items)
        if (!item.trimmed().isEmpty())
            kept << item;
    return kept.join(QLatin1Char(','));
}

QString PreNameListText(const std::vector<int>& codes)
{
    const auto services = ZorPlugInterface::CodeNumServices.get();
    if (!services)
        return {};
    const detail::TCodeFacts facts;
    QString text;
    for (const int code : codes)
        if (code != 0 && services->IsSz(code))
            text += facts.RequestItem(code) + QLatin1Char(',');
    return text;
}

std::vector<QString> DDEItems(const std::vector<int>& codes)
{
    const detail::TCodeFacts facts;
    std::vector<QString> items;
    items.reserve(codes.size());
    for (const int code : codes) {
        // Code 0 gets -1, which is none of the accepted types, so it yields a blank entry without
        // a lookup.
        const int marketType = code == 0 ? -1 : facts.MarketType(code);
        const bool level2Market = marketType == 0 || marketType == 1 || marketType == 10 || marketType == 11;
        items.push_back(level2Market ? facts.RequestItem(code) : QString());
    }
    return items;
}

}  // namespace SectorQuotes
