/*
 * Writes a company's capital changes as a data packet and serves it below KTLV/F9GG. A request's
 * path is checked for its shape first, then the code is looked up among the A and B shares, and
 * the file is made for the clock's current trading day.
 */
#include "DataServer/guidefiles/ShareCapitalFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/CapitalChanges.h"

#include "classlib/DataPacket.h"

namespace dataserver {
namespace {

using classlib::FieldType;

// Below KTLV\F9GG\: 股东股本\股本结构\<C6>\<C6>.dat, case-folded.
bool isCapitalPath(const QStringList& components)
{
    // The size is tested first because the other tests index into the list. The code must stand
    // twice: 600000\600000.dat matches, 600000\600001.dat does not.
    return components.size() == 4 && components[0] == u"股东股本" && components[1] == u"股本结构"
           && components[3] == components[2] + QStringLiteral(".dat");
}

std::optional<QByteArray> capitalTreeFile(const Market& market, const QStringList& components)
{
    const QDate tradingDay = market.clock().now().tradingDay;
    if (!isCapitalPath(components) || !tradingDay.isValid())
        return std::nullopt;
    const Security* company = infoCompany(market, components[2]);
    if (!company)
        return std::nullopt;
    return shareCapitalFile(market, *company, tradingDay);
}

}  // namespace

QByteArray shareCapitalFile(const Market& market, const Security& company, QDate tradingDay)
{
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("变动日期"), FieldType::DateTime},
                     {QStringLiteral("总股本"), FieldType::Int64},
                     {QStringLiteral("流通A股"), FieldType::Int64},
                     {QStringLiteral("B股"), FieldType::Int64}};
    const std::vector<CapitalChange> changes = capitalChanges(market, company, tradingDay);
    // capitalChanges gives the oldest change first, so the walk from the back puts the newest on
    // top.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        const ShareCapital& capital = change->capital;
        // The values stand in the order of the fields above; a new field needs its value at the
        // same place here.
        packet.rows.push_back({dateFieldValue(change->date), capital.total, capital.aShares, capital.bShares});
    }
    return classlib::writeDataPacket(packet);
}

void addShareCapitalFiles(ContentFiles& files, const Market& market)
{
    files.addTree(QStringLiteral("KTLV/F9GG"),
                  [&market](const QStringList& components) { return capitalTreeFile(market, components); });
}

}  // namespace dataserver
