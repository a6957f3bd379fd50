/*
 * Turns a compiled-in table of dual-listed companies into one sorted list and finds a pair in it
 * from either of its codes. The list is built the first time it is asked for; two hashes then map
 * A and Hong Kong code numbers to positions in it. Lookups hand out pointers into that list, which
 * nothing changes afterwards. The premium calculation stands apart and uses none of this state.
 */
#include "DataServer/market/AhPairs.h"

#include "DataServer/market/MarketType.h"

#include <algorithm>

namespace dataserver {
namespace {

constexpr qint32 hongKongCodeNumberBase = 3000000;
constexpr qint32 shenzhenCodeNumberBase = 1000000;

// A code of the pair as the exchanges print it: Shanghai and Shenzhen six
// digits, Hong Kong five.
struct ListedPair {
    qint32 aCodeNumber;
    const char16_t* hCode;
};

constexpr ListedPair listedPairs[] = {
    {600016, u"01988"}, {600028, u"00386"}, {600029, u"01055"}, {600030, u"06030"}, {600036, u"03968"},
    {600585, u"00914"}, {600941, u"00941"}, {601088, u"01088"}, {601111, u"00753"}, {601186, u"01186"},
    {601288, u"01288"}, {601318, u"02318"}, {601328, u"03328"}, {601390, u"00390"}, {601398, u"01398"},
    {601601, u"02601"}, {601628, u"02628"}, {601728, u"00728"}, {601766, u"01766"}, {601800, u"01800"},
    {601857, u"00857"}, {601899, u"02899"}, {601919, u"01919"}, {601939, u"00939"}, {601988, u"03988"},
    {688981, u"00981"}, {shenzhenCodeNumberBase + 63, u"00763"}, {shenzhenCodeNumberBase + 338, u"02338"},
    {shenzhenCodeNumberBase + 2594, u"01211"},
};

std::vector<AhPair> pairsInOrder()
{
    std::vector<AhPair> pairs;
    for (const ListedPair& listed : listedPairs)
        pairs.push_back({listed.aCodeNumber, QString::fromUtf16(listed.hCode)});
    // The rows ascend already; sorting keeps the promised order of pairs() wherever a new row is
    // put.
    std::sort(pairs.begin(), pairs.end(),
              [](const AhPair& a, const AhPair& b) { return a.aCodeNumber < b.aCodeNumber; });
    return pairs;
}

}  // namespace

qint32 AhPair::hCodeNumber() const
{
    // toInt() reads base ten, so leading zeros drop out: "00386" gives 3000000 + 386 = 3000386.
    return hongKongCodeNumberBase + hCode.toInt();
}

int AhPair::marketType() const
{
    // Shanghai code numbers are the bare codes, Shenzhen ones 1000000 + code.
    return aCodeNumber < shenzhenCodeNumberBase ? market_type::shanghaiAh : market_type::shenzhenAh;
}

const AhPairs& AhPairs::shipped()
{
    static const AhPairs pairs(pairsInOrder());
    return pairs;
}

AhPairs::AhPairs(std::vector<AhPair> pairs) : pairs_(std::move(pairs))
{
    // The hashes hold positions in pairs_, so its order must be final by now. A code listed twice
    // would find its later row.
    for (qsizetype i = 0; i < qsizetype(pairs_.size()); ++i) {
        indexByACode_.insert(pairs_[i].aCodeNumber, i);
        indexByHCode_.insert(pairs_[i].hCodeNumber(), i);
    }
}

const AhPair* AhPairs::byACodeNumber(qint32 aCodeNumber, QString* error) const
{
    const auto found = indexByACode_.constFind(aCodeNumber);
    if (found != indexByACode_.cend())
        return &pairs_[*found];
    if (error)
        *error = QStringLiteral("the A share of code number %1 has no Hong Kong listing").arg(aCodeNumber);
    return nullptr;
}

const AhPair* AhPairs::byHCodeNumber(qint32 hCodeNumber, QString* error) const
{
    const auto found = indexByHCode_.constFind(hCodeNumber);
    if (found != indexByHCode_.cend())
        return &pairs_[*found];
    if (error)
        *error = QStringLiteral("the Hong Kong share of code number %1 has no A share").arg(hCodeNumber);
    return nullptr;
}

double ahPremium(double aSharePrice, double hongKongPrice, double hkdInYuan)
{
    // An A share at 12 yuan against 10 Hong Kong dollars at 0.8 gives (12 / 8 - 1) * 100 = 50. A
    // zero price or rate in the divisor gives infinity or NaN, not an error.
    return (aSharePrice / (hongKongPrice * hkdInYuan) - 1) * 100;
}

}  // namespace dataserver
