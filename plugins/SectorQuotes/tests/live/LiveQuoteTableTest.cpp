// The quote table in the real terminal: the host loads the data centres and
// the chart package by name and runs this package's code that the test
// program links, logs in to the stand-in data server in this process, and
// the test pages, sorts and opens rows as a user would while the server
// replays a trading morning.
#include "LiveTerminal.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/form/FrmSecQuotes.h"
#include "SectorQuotes/form/SectorQuotesWL.h"
#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/package/DataModuleOwner.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;
using SectorQuotes::THQStockGridData2Item;
using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

const QString QuotePage = u"分类报价"_s;

std::vector<THQStockGridData2Item> shownRows()
{
    std::vector<THQStockGridData2Item> rows;
    if (SectorQuotes::TSectorQuotesDM* dm = SectorQuotes::SectorQuotesDM())
        dm->CPDataPackage().GetAllStockData(rows);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& row) { return row.CodeNum == 0; }),
               rows.end());
    return rows;
}

// The page's rows, in order, are sorted down by a field.
template <typename Field>
bool sortedDown(const std::vector<THQStockGridData2Item>& rows, Field field)
{
    return std::is_sorted(rows.begin(), rows.end(), [field](const auto& a, const auto& b) { return a.*field > b.*field; });
}

// The terminal with the data centres, the chart package and this package;
// the host runs this package's code of the test program, so the table the
// test reads is the one the host made.
class LiveQuoteTableTest : public hosttest::LiveTerminalTest {
protected:
    LiveQuoteTableTest()
        : LiveTerminalTest({u"HostFixtureLogin"_s, u"QuoteStore"_s, u"L2QuoteStore"_s, u"IntradayChartL2"_s,
                            u"SectorQuotes"_s},
                           u"SectorQuotes"_s)
    {
    }

    static SectorQuotes::TFrmSecQuotes& form() { return SectorQuotes::SectorQuotesWL()->Form(); }

    // The page is entered and its first screen arrived.
    void enterRanking(const QString& param)
    {
        AddressServices->EnterAddressByName(QuotePage, param);
        ASSERT_EQ(AddressServices->GetCurAddressName(), QuotePage);
        ASSERT_NE(SectorQuotes::SectorQuotesWL(), nullptr);
        // The board's members may reach the terminal after the first page.
        ASSERT_TRUE(waitUntil([] {
            return shownRows().size() >= 20 && SectorQuotes::SectorQuotesDM()->CPDataPackage().GetRightBarMax() > 0;
        })) << shownRows().size() << " rows";
    }
};

TEST_F(LiveQuoteTableTest, TheShanghaiAShareRankingFillsSortedByChangeAndFollowsThePushes)
{
    ASSERT_NO_FATAL_FAILURE(enterRanking(u"801"_s));
    EXPECT_EQ(form().CheckedItem()->text(), u"上证Ａ股"_s);
    EXPECT_EQ(form().Header().SortState(4), SectorQuotes::TQuoteHeader::TSortState::Descending);
    EXPECT_TRUE(waitUntil([] { return sortedDown(shownRows(), &THQStockGridData2Item::涨跌幅); }));
    for (const auto& row : shownRows())
        EXPECT_EQ(row.代码.Text().left(1), u"6"_s) << row.代码.Text().toStdString();

    const auto first = shownRows();
    EXPECT_TRUE(waitUntil([&first] {
        const auto now = shownRows();
        return now.size() == first.size()
               && !std::equal(now.begin(), now.end(), first.begin(),
                              [](const auto& a, const auto& b) { return a.CodeNum == b.CodeNum && a.现价 == b.现价; });
    })) << "the page never changed with the pushes";
}

TEST_F(LiveQuoteTableTest, PageDownShowsTheNextRowsOfTheSortedList)
{
    ASSERT_NO_FATAL_FAILURE(enterRanking(u"801"_s));
    ASSERT_TRUE(waitUntil([] { return sortedDown(shownRows(), &THQStockGridData2Item::涨跌幅); }));
    const auto firstPage = shownRows();
    const int from = SectorQuotes::SectorQuotesDM()->CPDataPackage().FromPos();

    form().FormKeyDown(Qt::Key_PageDown, {});
    ASSERT_TRUE(waitUntil([&] {
        const auto page = shownRows();
        return !page.empty() && page.front().CodeNum != firstPage.front().CodeNum;
    }));
    EXPECT_EQ(SectorQuotes::SectorQuotesDM()->CPDataPackage().FromPos(), from + form().Table().CalcRecordCount());
    EXPECT_TRUE(waitUntil([&] {
        const auto page = shownRows();
        return sortedDown(page, &THQStockGridData2Item::涨跌幅) && page.front().涨跌幅 <= firstPage.front().涨跌幅;
    }));
}

TEST_F(LiveQuoteTableTest, ATitleClickSortsOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(enterRanking(u"801"_s));
    const int price = form().Header().IndexOfCaption(u"现价"_s);
    ASSERT_GE(price, 0);

    form().ColumnClick(price);
    EXPECT_EQ(form().Header().SortState(price), SectorQuotes::TQuoteHeader::TSortState::Descending);
    EXPECT_TRUE(waitUntil([] { return sortedDown(shownRows(), &THQStockGridData2Item::现价); }))
        << "the page is not sorted by price";
}

TEST_F(LiveQuoteTableTest, EnterOnARowOpensItsIntradayChart)
{
    ASSERT_NO_FATAL_FAILURE(enterRanking(u"801"_s));
    form().FormKeyDown(Qt::Key_Down, {});
    const QString focused = form().Table().GetFocuse();
    ASSERT_FALSE(focused.isEmpty());

    form().FormKeyDown(Qt::Key_Return, {});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(waitUntil([] { return AddressServices->GetCurAddressName() == u"分时走势"_s; }))
        << AddressServices->GetCurAddressName().toStdString();
    EXPECT_EQ(CodeNumServices->GetCurCodeNum().toInt(), focused.toInt());
}

}  // namespace
