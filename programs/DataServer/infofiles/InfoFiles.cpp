/*
 * Serves the information packets below GGJJ by handing each request to the maker registered for
 * its kind. The areas register their makers in one table when the tree is added; a request finds
 * its maker by the first path component, and the rest of the path becomes the items. Results are
 * kept under trading day and path together, so a new day makes its packets anew. The helpers at
 * the end convert the items' dates and find the securities behind their codes.
 */
#include "DataServer/infofiles/InfoFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/fundinfo/FundInfoKinds.h"
#include "DataServer/KeptResults.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockfinance/StockFinanceKinds.h"
#include "DataServer/stockinfo/StockInfoKinds.h"

#include <memory>

namespace dataserver {
namespace {

// Packets kept at once: a trader's session asks for a few hundred; each is a
// few kilobytes.
constexpr std::size_t keptPackets = 4096;

struct PacketKey {
    QDate tradingDay;
    QStringList components;
    bool operator==(const PacketKey&) const = default;
};

// The kinds of packet the information pages read, by area.
InfoKinds allKinds()
{
    InfoKinds kinds;
    addFundInfoKinds(kinds);
    addStockFinanceKinds(kinds);
    addStockInfoKinds(kinds);
    return kinds;
}

const Security* firstListed(const Market& market, std::initializer_list<int> marketTypes, QStringView code)
{
    if (code.size() != 6)
        return nullptr;
    // Where one code exists in several of the market types, the first in the list wins.
    for (const int marketType : marketTypes) {
        if (const Security* security = market.universe().find(marketType, code))
            return security;
    }
    return nullptr;
}

}  // namespace

void InfoKinds::add(const QString& kind, InfoMaker maker)
{
    // A kind added a second time replaces the earlier maker.
    makers_.insert(kind.toCaseFolded(), std::move(maker));
}

const InfoMaker* InfoKinds::find(QStringView kind) const
{
    const auto found = makers_.constFind(kind.toString().toCaseFolded());
    // The pointer leads into the hash, so it holds only until the next add.
    return found == makers_.constEnd() ? nullptr : &found.value();
}

void addInfoFiles(ContentFiles& files, const Market& market)
{
    // Shared, so that copies of the handler use one store.
    auto kept = std::make_shared<KeptResults<PacketKey, std::optional<QByteArray>>>(keptPackets);
    files.addTree(QStringLiteral("GGJJ"), [&market, kinds = allKinds(), kept](const QStringList& components)
                      -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        if (!day.isValid() || components.size() < 2 || !components.last().endsWith(u".dat"))
            return std::nullopt;
        const InfoMaker* maker = kinds.find(components.first());
        if (!maker)
            return std::nullopt;
        return kept->get(PacketKey{day, components}, [&] {
            InfoRequest request{day, components.mid(1)};
            // The test of the ending above makes sure that these four characters are ".dat":
            // <kind>\600000.dat leaves the single item 600000.
            request.items.last().chop(4);
            return (*maker)(market, request);
        });
    });
}

QString dateItemText(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDate> dateOfItem(QStringView item)
{
    const QDate day = QDate::fromString(item.toString(), QStringLiteral("yyyy-MM-dd"));
    // Writing the parsed day back and comparing turns away any other spelling the parser might
    // accept, so one day has one name.
    if (!day.isValid() || dateItemText(day) != item)
        return std::nullopt;
    return day;
}

const Security* infoCompany(const Market& market, QStringView code)
{
    using namespace market_type;
    return firstListed(market, {shanghaiA, shenzhenA, shanghaiB, shenzhenB}, code);
}

const Security* infoFund(const Market& market, QStringView code)
{
    using namespace market_type;
    return firstListed(market, {shanghaiFund, shenzhenFund}, code);
}

}  // namespace dataserver
