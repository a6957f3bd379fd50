/*
 * Checks stockRelations, which lists a market's A shares together with their related codes, and
 * stockRelationFile, which packs that list into a table. The tests share the market returned by
 * filesMarket and look relations up by A share code. The expected values come from the market's
 * own A+H pairs and from fixed pairs of real codes. The last two tests hold the list to its order
 * and then walk the unpacked table and the list in step, so the order of the relations is part of
 * what they check.
 */
#include "DataServer/files/StockRelations.h"

#include "FilesMarket.h"

#include "DataServer/market/MarketType.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Gives a pointer into the caller's vector, valid as long as that vector lives unchanged, or null
// when no relation has the code.
const StockRelation* relationOf(const std::vector<StockRelation>& relations, const QString& aCode)
{
    for (const StockRelation& relation : relations) {
        if (relation.aCode == aCode)
            return &relation;
    }
    return nullptr;
}

// The A share of a relation; the code alone does not say the exchange.
const Security* aShareOf(const QString& code)
{
    // Type 10 is tried first and type 0 second: 600000 is found at once, 000625 only by the second
    // search. A code that neither knows gives null.
    const Universe& universe = filesMarket().universe();
    const Security* shanghai = universe.find(10, code);
    return shanghai ? shanghai : universe.find(0, code);
}

TEST(StockRelationsTest, EveryAPlusHPairHasItsHongKongCode)
{
    const std::vector<StockRelation> relations = stockRelations(filesMarket());
    for (const AhPair& pair : filesMarket().ahPairs().pairs()) {
        const Security* aShare = filesMarket().universe().findByCodeNumber(pair.aCodeNumber);
        ASSERT_TRUE(aShare);
        const StockRelation* relation = relationOf(relations, aShare->code);
        ASSERT_TRUE(relation) << aShare->code.toStdString();
        EXPECT_EQ(relation->hongKongCode, pair.hCode);
        // As the data centre reads it: the digits, six of them, after a "3".
        const QString digits = QString(relation->hongKongCode).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        // For the digits 00939, toInt gives 939, padding makes 000939 and the result is 3000939. A
        // letter left in the code would make toInt give 0 and the comparison fail.
        EXPECT_EQ(QStringLiteral("3%1").arg(digits.toInt(), 6, 10, QLatin1Char('0')).toInt(), pair.hCodeNumber());
    }
}

TEST(StockRelationsTest, BSharesAndConvertibleBondsBelongToTheirCompanies)
{
    const std::vector<StockRelation> relations = stockRelations(filesMarket());
    const struct {
        const char* aCode;
        // The pointer to member names the column a case checks, so B shares and bonds go through
        // one loop.
        QString StockRelation::*column;
        const char* related;
    } cases[] = {
        {"000625", &StockRelation::bCode, "200625"},
        {"600000", &StockRelation::convertibleBond, "110059"},
        {"601166", &StockRelation::convertibleBond, "113052"},
        {"002475", &StockRelation::convertibleBond, "128136"},
        {"002714", &StockRelation::convertibleBond, "127045"},
        {"300498", &StockRelation::convertibleBond, "123107"},
    };
    for (const auto& c : cases) {
        const StockRelation* relation = relationOf(relations, QString::fromLatin1(c.aCode));
        ASSERT_TRUE(relation) << c.aCode;
        EXPECT_EQ(relation->*c.column, QString::fromLatin1(c.related)) << c.aCode;
    }
}

TEST(StockRelationsTest, EachRelationIsOfAnAShareAndNamesSomethingRelated)
{
    const std::vector<StockRelation> relations = stockRelations(filesMarket());
    ASSERT_FALSE(relations.empty());
    qint32 previous = 0;
    for (const StockRelation& relation : relations) {
        const Security* aShare = aShareOf(relation.aCode);
        ASSERT_TRUE(aShare) << relation.aCode.toStdString();
        // Strictly greater means ascending order and no A share listed twice. Starting from 0 also
        // requires the first code number to be positive.
        EXPECT_GT(aShare->codeNumber(), previous);
        previous = aShare->codeNumber();
        EXPECT_FALSE(relation.bCode.isEmpty() && relation.convertibleBond.isEmpty() && relation.hongKongCode.isEmpty());
    }
}

TEST(StockRelationsTest, TheFileIsADataPacketOfTheRelations)
{
    classlib::ClientDataSet rows = loadPacket(stockRelationFile(filesMarket()));
    const QStringList columns{QStringLiteral("股票代码"), QStringLiteral("B股代码"), QStringLiteral("可转债"), QStringLiteral("企业债"), QStringLiteral("港股代码"),
                              QStringLiteral("认购权证代码"), QStringLiteral("认沽权证代码")};
    ASSERT_EQ(rows.fieldCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(rows.field(i).name(), columns[i]);
    const std::vector<StockRelation> relations = stockRelations(filesMarket());
    // The counts must agree before the walk, which moves the table's cursor once per relation.
    ASSERT_EQ(rows.recordCount(), qsizetype(relations.size()));
    rows.first();
    for (const StockRelation& relation : relations) {
        EXPECT_EQ(rows.field(0).asString(), relation.aCode);
        EXPECT_EQ(rows.field(1).asString(), relation.bCode);
        EXPECT_EQ(rows.field(2).asString(), relation.convertibleBond);
        // Field 4, not 3: the 企业债 column stands between the convertible bond and the Hong Kong
        // code.
        EXPECT_EQ(rows.field(4).asString(), relation.hongKongCode);
        rows.next();
    }
    // Building the file twice from the same market must give the same bytes.
    EXPECT_EQ(stockRelationFile(filesMarket()), stockRelationFile(filesMarket()));
}

}  // namespace
