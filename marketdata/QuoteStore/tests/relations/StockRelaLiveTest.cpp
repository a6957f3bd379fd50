// The relation file of the stand-in market, downloaded and merged.

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/relations/detail/StockRelaFeed.h"

#include "LiveMarket.h"

#include "DataServer/files/StockRelations.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

class StockRelaLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    // An empty packet counts as 0 rows and is not unpacked, so the waits below can poll this
    // before the table has been filled.
    int TableRows() const
    {
        const QByteArray packet = Store().GetAllCodeNumFromList();
        if (packet.isEmpty())
            return 0;
        classlib::ClientDataSet rows;
        rows.loadFromPacket(packet);
        return rows.recordCount();
    }
};

TEST_F(StockRelaLiveTest, TheDownloadedRelationsAnswerTheLookUps)
{
    std::vector<dataserver::StockRelation> relations;
    CallServer([&](dataserver::DataServer& server) { relations = dataserver::stockRelations(server.market()); });
    // With no relations the wait below would be met at once by an empty table, and the loop would
    // check nothing.
    ASSERT_FALSE(relations.empty());

    Store().GetStockRelaFile();
    ASSERT_TRUE(WaitUntil([&] { return TableRows() == int(relations.size()); }));
    EXPECT_TRUE(QFileInfo(StockRelaLocalFile()).isFile());

    Store().InputStockRelaData();
    int dualListed = 0;
    for (const dataserver::StockRelation& relation : relations) {
        const QString aCodeNum = Store().ChangeCodeCNumToCodeNum(relation.aCode);
        if (relation.hongKongCode.isEmpty()) {
            EXPECT_FALSE(Store().IsAH(aCodeNum)) << aCodeNum.toStdString();
            continue;
        }
        ++dualListed;
        // The H share's number is the Hong Kong code with a 3 in front; the look-ups must lead
        // from A to H and back to the same pair.
        const QString hCodeNum = u'3' + IntCodeNumToStr(relation.hongKongCode);
        EXPECT_TRUE(Store().IsAH(aCodeNum)) << aCodeNum.toStdString();
        EXPECT_EQ(Store().GetHCodeFromACode(aCodeNum), hCodeNum);
        EXPECT_EQ(Store().GetACodeFromHCode(hCodeNum), aCodeNum);
    }
    // Fails if no relation had a Hong Kong code, as the checks of both directions would then never
    // have run.
    EXPECT_GT(dualListed, 0);

    // The next start's merge drops a row whose A share the file no longer names.
    ASSERT_EQ(ZorPlugInterface::UserDataServices.get()->ExecSQL(
                  QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, BCODENUM) values (?, ?, ?)"),
                  {100000, QStringLiteral("600999"), QStringLiteral("900999")}),
              1);
    // The added row must be seen in the table first: otherwise the wait below could succeed at
    // once without the merge having removed anything.
    ASSERT_EQ(TableRows(), int(relations.size()) + 1);
    Store().GetStockRelaFile();
    EXPECT_TRUE(WaitUntil([&] { return TableRows() == int(relations.size()); }));
}

}  // namespace
