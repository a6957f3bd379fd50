/*
 * Checks the padded number text and the grid rows made of such text. TPaddedFormat is compared
 * with the library's formatFloat over many patterns and values. The grid tests then set figures on
 * stock objects, feed a reply through the snapshot feed, name the codes to list and compare the
 * cells that MakeGridData returns. Changes and percentages appear with 99999 added, which keeps
 * them unsigned and of one width, so that comparing the texts puts them in numerical order.
 */
#include "QuoteStore/snapshots/GridRows.h"
#include "QuoteStore/snapshots/PaddedFormat.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "SnapshotReplies.h"

#include "classlib/DelphiFormat.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using namespace QuoteStore::storetest;

TEST(PaddedFormatTest, AgreesWithFormatFloat)
{
    const QStringList patterns{QStringLiteral("00"), QStringLiteral("0000"), QStringLiteral("000.00"),
                               QStringLiteral("000.000"), QStringLiteral("000000.00"),
                               QStringLiteral("000000000000"), QStringLiteral("##0.00"),
                               QStringLiteral("##0.000"), QStringLiteral("#######0"), QStringLiteral("###0.0000")};
    // The list dwells on rounding and on signs: halves such as 2.5, near-halves such as 1.005,
    // negative zero, values that round to zero, floats widened to double, and a whole number just
    // above 2 to the power 52, where a double has no room for a fraction.
    const double values[] = {0,       -0.0,     0.004,     0.005,      -0.004,     -0.005,   1.005,   2.345,
                             10.125,  99.995,   99999.995, 100000.5,   123456.789, -1.5,     -2.5,    0.5,
                             1.5,     2.5,      1e12,      123456789012345.0,     -9.87654, 7.999999, 1e-9,
                             99999 + 0.12345, 99999 - 12.3456, double(10.49F), double(0.3F), 4503599627370497.0};
    for (const QString& pattern : patterns) {
        const TPaddedFormat format(pattern);
        for (const double value : values)
            EXPECT_EQ(format(value), classlib::formatFloat(pattern, value)) << pattern.toStdString() << " " << value;
    }
}

TEST(PaddedFormatTest, RefusesOtherPatterns)
{
    // Refused are a thousands separator, a second point, an optional digit after the point and an
    // optional digit behind a fixed one. The empty pattern is asked about through Accepts, which
    // answers false without throwing.
    EXPECT_THROW(TPaddedFormat(QStringLiteral("#,##0.00")), std::invalid_argument);
    EXPECT_THROW(TPaddedFormat(QStringLiteral("0.0.0")), std::invalid_argument);
    EXPECT_THROW(TPaddedFormat(QStringLiteral("#.##")), std::invalid_argument);
    EXPECT_THROW(TPaddedFormat(QStringLiteral("0#.00")), std::invalid_argument);
    EXPECT_FALSE(TPaddedFormat::Accepts(u""));
}

class GridRowsTest : public ::testing::Test {
protected:
    TRawGridData grid() const { return module_.store->MakeGridData(); }

    QTemporaryDir dir_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    // Declared after the path service so that the module is built with it in place and destroyed
    // before it goes.
    PublishedModule module_{{{10, 600000, "PFYH"}, {1, 1200002, "WKB"}, {19, 1, "SZZS"}, {9, 1399001, "SZCZ"}}};
};

TEST_F(GridRowsTest, EmptyGridListGivesNothing)
{
    const TRawGridData rows = grid();
    EXPECT_TRUE(rows.Header.empty());
    EXPECT_TRUE(rows.Line.empty());
}

TEST_F(GridRowsTest, StockLineColumns)
{
    auto stock = module_.store->GetStockData(600000);
    stock->SetCirculation(1000000);  // 100 shares
    module_.store->SnapshotFeed().OnStockNowReply(StockNow(10, "600000"));
    // 601988 is not in the module. It keeps its place as an empty line, so lines and listed codes
    // still match by position.
    module_.store->SetGridCodeNumList({600000, 601988});

    const TRawGridData rows = grid();
    ASSERT_EQ(rows.Header.size(), 30u);
    ASSERT_EQ(rows.Line.size(), 2u);
    const TGridLine& line = rows.Line[0];
    ASSERT_EQ(line.size(), 30u);
    EXPECT_EQ(line[0], QStringLiteral("600000"));
    EXPECT_EQ(line[1], stock->CodeName);
    EXPECT_EQ(line[2], QStringLiteral("10"));
    EXPECT_EQ(line[3], QStringLiteral("010.00"));
    EXPECT_EQ(line[4], QStringLiteral("010.10"));
    EXPECT_EQ(line[5], QStringLiteral("010.50"));
    EXPECT_EQ(line[6], QStringLiteral("099999.50"));
    // The price of 10.50 is 0.50 above 10.00, which gives 99999 + 0.50; the next cell has the same
    // change as 5 percent, 99999 + 5.00.
    EXPECT_EQ(line[7], QStringLiteral("100004.00"));
    EXPECT_EQ(line[8], QStringLiteral("010.80"));
    EXPECT_EQ(line[9], QStringLiteral("009.90"));
    EXPECT_EQ(line[10], QStringLiteral("0000000001"));  // the last deal's 100
    EXPECT_EQ(line[11], QStringLiteral("000000002000"));
    EXPECT_EQ(line[12], QStringLiteral("000000000210"));
    EXPECT_EQ(line[13], QStringLiteral("000000000070"));
    EXPECT_EQ(line[14], QStringLiteral("000000000080"));
    EXPECT_EQ(line[15], QStringLiteral("100007.57"));  // (10.8 - 9.9) / 10.5
    EXPECT_EQ(line[16], QStringLiteral("010.49"));
    EXPECT_EQ(line[17], QStringLiteral("010.50"));
    EXPECT_EQ(line[18], QStringLiteral("000000000003"));
    EXPECT_EQ(line[19], QStringLiteral("000000000005"));
    EXPECT_EQ(line[20], QStringLiteral("000.20"));
    EXPECT_EQ(line[21], QStringLiteral("099999.00"));
    EXPECT_EQ(line[22], QStringLiteral("00000.00"));
    EXPECT_EQ(line[23], QStringLiteral("000100000000"));
    // The circulation of 1000000 stands for a hundred times as many shares, 100000000; at 10.50
    // each the next cell comes to 1050000000.
    EXPECT_EQ(line[24], QStringLiteral("001050000000"));
    EXPECT_TRUE(line[25].isEmpty());
    // A code without an object keeps an empty line.
    EXPECT_TRUE(std::ranges::all_of(rows.Line[1], &QString::isEmpty));
}

TEST_F(GridRowsTest, UnpricedStockShowsNoChange)
{
    module_.store->SetGridCodeNumList({600000});
    const TGridLine line = grid().Line.at(0);
    EXPECT_EQ(line[5], QStringLiteral("000.00"));
    // With no reply received the price is 0, and 99999.00 is the offset with nothing added. The
    // percentages must come out the same way, although there is no price to divide by.
    EXPECT_EQ(line[6], QStringLiteral("099999.00"));
    EXPECT_EQ(line[7], QStringLiteral("099999.00"));
    EXPECT_EQ(line[15], QStringLiteral("099999.00"));
    EXPECT_EQ(line[20], QStringLiteral("000.00"));
}

TEST_F(GridRowsTest, ShenzhenBShareQuotesThreeDecimalsAndHongKongDollars)
{
    auto stock = module_.store->GetNStockData(1200002);
    ASSERT_TRUE(stock);
    stock->SetCirculation(10);
    TAccountData accounts{};
    accounts.EPS = 94 * CurrencyUnit / 100;  // 0.94 yuan
    stock->GetAccountInfo().SetAccountData(accounts);
    module_.store->SnapshotFeed().OnStockNowReply(StockNow(1, "200002"));
    module_.store->SetGridCodeNumList({1200002});

    const TGridLine line = grid().Line.at(0);
    EXPECT_EQ(line[5], QStringLiteral("010.500"));
    EXPECT_EQ(line[6], QStringLiteral("099999.500"));
    EXPECT_EQ(line[21], QStringLiteral("100000.00"));  // 0.94 yuan at 0.94 a dollar
    EXPECT_EQ(line[24], QStringLiteral("000000009870"));  // 1000 shares * 10.5 * 0.94
}

TEST_F(GridRowsTest, IndexListGivesIndexLines)
{
    module_.store->SnapshotFeed().OnStockNowReply(IndexNow(19, "000001"));
    // This list opens with an index and gets the 18 index columns; the stock list above has 30.
    module_.store->SetGridCodeNumList({1, 1399001, 600000});

    const TRawGridData rows = grid();
    ASSERT_EQ(rows.Header.size(), 18u);
    ASSERT_EQ(rows.Line.size(), 3u);
    const TGridLine& line = rows.Line[0];
    ASSERT_EQ(line.size(), 18u);
    // The cell shows the code number, 1, not the six-digit code 000001 that the reply carried.
    EXPECT_EQ(line[0], QStringLiteral("1"));
    EXPECT_TRUE(line[2].isEmpty());
    EXPECT_EQ(line[3], QStringLiteral("3000.00"));
    EXPECT_EQ(line[5], QStringLiteral("3050.00"));
    // 3050 is 50 above 3000, so this is 99999 + 50; the next is 99999 + 1.67, the rise in percent.
    EXPECT_EQ(line[6], QStringLiteral("100049.00"));
    EXPECT_EQ(line[7], QStringLiteral("100000.67"));
    EXPECT_EQ(line[10], QStringLiteral("000200000"));
    EXPECT_EQ(line[11], QStringLiteral("003000000"));
    EXPECT_EQ(line[14], QStringLiteral("0800"));
    EXPECT_EQ(line[15], QStringLiteral("0600"));
    EXPECT_EQ(line[16], QStringLiteral("0100"));
    EXPECT_TRUE(line[17].isEmpty());
    // A stock in an index list has no index line.
    EXPECT_TRUE(std::ranges::all_of(rows.Line[2], &QString::isEmpty));
}

}  // namespace
