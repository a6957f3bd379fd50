#include "DataServer/files/StockRelations.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"

#include <map>

namespace dataserver {
namespace {

constexpr qint32 shenzhen = 1'000'000;

// Companies of the shipped list whose B share or convertible bond is listed
// too, by code numbers. A pair counts only while the market lists both.
struct ListedRelation {
    qint32 aCodeNumber;
    qint32 relatedCodeNumber;
    QString StockRelation::*column;
};

const ListedRelation listedRelations[] = {
    {shenzhen + 625, shenzhen + 200625, &StockRelation::bCode},             // 长安汽车, 长安B
    {600000, 110059, &StockRelation::convertibleBond},                      // 浦发银行
    {601166, 113052, &StockRelation::convertibleBond},                      // 兴业银行
    {shenzhen + 2475, shenzhen + 128136, &StockRelation::convertibleBond},  // 立讯精密
    {shenzhen + 2714, shenzhen + 127045, &StockRelation::convertibleBond},  // 牧原股份
    {shenzhen + 300498, shenzhen + 123107, &StockRelation::convertibleBond},  // 温氏股份
};

// The listed, not generated, security of a code number: a generated one may
// have taken the code of a company the list does not carry.
const Security* listed(const Universe& universe, qint32 codeNumber)
{
    const Security* security = universe.findByCodeNumber(codeNumber);
    return security && !security->generated ? security : nullptr;
}

}  // namespace

std::vector<StockRelation> stockRelations(const Market& market)
{
    const Universe& universe = market.universe();
    std::map<qint32, StockRelation> byACode;
    const auto relationOf = [&byACode](const Security& aShare) -> StockRelation& {
        StockRelation& relation = byACode[aShare.codeNumber()];
        relation.aCode = aShare.code;
        return relation;
    };
    for (const ListedRelation& pair : listedRelations) {
        const Security* aShare = listed(universe, pair.aCodeNumber);
        const Security* related = listed(universe, pair.relatedCodeNumber);
        if (aShare && related)
            relationOf(*aShare).*pair.column = related->code;
    }
    for (const AhPair& pair : market.ahPairs().pairs()) {
        if (const Security* aShare = listed(universe, pair.aCodeNumber))
            relationOf(*aShare).hongKongCode = pair.hCode;
    }
    std::vector<StockRelation> relations;
    for (auto& [codeNumber, relation] : byACode)
        relations.push_back(std::move(relation));
    return relations;
}

QByteArray stockRelationFile(const Market& market)
{
    classlib::DataPacket packet;
    for (const char16_t* name : {u"股票代码", u"B股代码", u"可转债", u"企业债", u"港股代码", u"认购权证代码", u"认沽权证代码"})
        packet.fields.append({QString::fromUtf16(name), classlib::FieldType::String});
    for (const StockRelation& r : stockRelations(market))
        packet.rows.push_back({r.aCode, r.bCode, r.convertibleBond, r.corporateBond, r.hongKongCode, r.callWarrants,
                               r.putWarrants});
    return classlib::writeDataPacket(packet);
}

}  // namespace dataserver
