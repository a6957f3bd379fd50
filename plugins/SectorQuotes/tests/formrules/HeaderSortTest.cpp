// The click-sort direction machine over the real header, column model and data package.
#include "SectorQuotes/formrules/HeaderSort.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeader.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using TSortState = TQuoteHeader::TSortState;

// Writes each call down as text in call order, so a test can compare the whole sequence. A bool
// passes through arg() as a number, hence "module sorted 1" for true and "module sorted 0" for
// false. Online() only answers a question and leaves no entry.
class THeaderSortFakeHost : public THeaderSortHost {
public:
    bool online = true;
    QStringList calls;

    bool Online() override { return online; }
    void RefuseOffline() override { calls << u"refuse"_qs; }
    void ClearSortLists() override { calls << u"clear lists"_qs; }
    void SetDataModuleSorted(bool value) override { calls << u"module sorted %1"_qs.arg(value); }
    void SetLocalSort(bool value) override { calls << u"local sort %1"_qs.arg(value); }
    void SetRowBarSilently(int position) override { calls << u"bar %1"_qs.arg(position); }
};

class HeaderSortTest : public ::testing::Test {
protected:
    QTemporaryDir work;
    TQuoteHeader header;
    TQuoteColumnModel model;
    std::array<TPublicVar, DataKindCount> publicVars{};
    TCPDataPackage package{20};
    THeaderSortFakeHost host;
    // Declared last because it is built from the members above, and members are initialised in
    // declaration order.
    THeaderSort sort{header, model, publicVars, package, host};

    void SetUp() override
    {
        header.SetColumns(model.CreateGridHeader(cdtHQ, 801, work.path() + u'/').Columns);
        model.InitSortInfo(u"800"_qs, u"801"_qs, cdtHQ, header.Columns(), publicVars[0]);
        // Only the quote list is built from the header. The other kinds get a copy of it, so a
        // click on a caption of this quote header finds a sort entry whichever kind is shown.
        for (TSecQuotesDataType kind : {cdtFina, cdtStat, cdtBig, cdtDDE, cdtMHT, cdtPredict})
            model.SortInfo(kind) = model.SortInfo(cdtHQ);
    }

    // The package's kind is its state's data type, as a data-tab change leaves it.
    void ShowKind(TSecQuotesDataType kind)
    {
        publicVars[std::size_t(kind)].DataType = kind;
        package.SetPublicVar(publicVars[std::size_t(kind)]);
    }

    int Column(const char* caption) const { return header.IndexOfCaption(QString::fromUtf8(caption)); }

    void Click(const char* caption, int tab = 0)
    {
        // Earlier calls are dropped here, so host.calls holds the calls of the latest click alone.
        host.calls.clear();
        sort.ColumnClick(Column(caption), tab);
    }
};

// The stored direction is text: "2" goes with the Descending mark and "1" with Ascending. Three
// clicks on one column give 2, 1, 2; a click on another column starts again at 2 and takes the
// mark off the first.
TEST_F(HeaderSortTest, QuoteTabSortsDescendingFirstThenTogglesAndMovesToAnotherColumn)
{
    ASSERT_EQ(Column("涨跌幅"), THeaderSort::RankingColumn);
    Click("涨跌幅");
    EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Descending);
    EXPECT_EQ(publicVars[0].SortInfo.UpDown.Text(), u"2"_qs);
    EXPECT_EQ(publicVars[0].SortInfo.ColID.Text(), u"103"_qs);
    EXPECT_EQ(publicVars[0].SortInfo.CID.Text(), u"801"_qs);
    EXPECT_TRUE(publicVars[0].IsSort);
    // The kind's own state and the package's state have to agree after a click, and a server sort
    // also puts the same sort info into the package's SortedInfo.
    EXPECT_EQ(package.PublicVar(), publicVars[0]);
    EXPECT_EQ(package.SortedInfo(), publicVars[0].SortInfo);
    EXPECT_EQ(host.calls, (QStringList{u"clear lists"_qs, u"module sorted 1"_qs, u"bar 0"_qs}));

    Click("涨跌幅");
    EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Ascending);
    EXPECT_EQ(package.SortedInfo().UpDown.Text(), u"1"_qs);

    Click("涨跌幅");
    EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Descending);

    Click("现价");
    EXPECT_EQ(header.SortState(Column("现价")), TSortState::Descending);
    EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::None);
    EXPECT_EQ(header.SortedColumn(), Column("现价"));
    EXPECT_EQ(package.SortedInfo().ColID.Text(), u"106"_qs);
    EXPECT_EQ(package.SortedInfo().UpDown.Text(), u"2"_qs);
}

TEST_F(HeaderSortTest, FinanceAndStatisticsSortAscendingFirstOnTheClient)
{
    for (TSecQuotesDataType kind : {cdtFina, cdtStat}) {
        // Without this the mark left by the finance round would still be on the column, and the
        // first statistics click would not count as a fresh sort.
        header.ClearSortState();
        ShowKind(kind);
        Click("现价", kind);
        EXPECT_EQ(header.SortState(Column("现价")), TSortState::Ascending) << kind;
        EXPECT_EQ(publicVars[std::size_t(kind)].SortInfo.UpDown.Text(), u"1"_qs);
        EXPECT_EQ(package.PublicVar(), publicVars[std::size_t(kind)]);
        // The default value shows that the package was given no sort order; "local sort 1" in the
        // call list below is the client's side of the same decision.
        EXPECT_EQ(package.SortedInfo(), TSortedInfo{}) << "no server sort";
        EXPECT_EQ(host.calls, (QStringList{u"clear lists"_qs, u"local sort 1"_qs, u"module sorted 1"_qs, u"bar 0"_qs}));

        Click("现价", kind);
        EXPECT_EQ(header.SortState(Column("现价")), TSortState::Descending) << kind;
    }
}

TEST_F(HeaderSortTest, EachKindSortsWhereItPages)
{
    struct TCase {
        TSecQuotesDataType kind;
        bool onServer;
    };
    // The big-order and DDE kinds hand their sort to the package, while MHT and forecast turn on
    // the local sort. All four start descending, unlike finance and statistics.
    for (const TCase& c : {TCase{cdtBig, true}, TCase{cdtDDE, true}, TCase{cdtMHT, false}, TCase{cdtPredict, false}}) {
        header.ClearSortState();
        package.SetFSortedInfo({});
        ShowKind(c.kind);
        Click("涨跌幅", c.kind);
        EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Descending) << c.kind;
        // Compares two yes/no answers: the package's sort info must equal the kind's exactly when
        // the kind sorts on the server.
        EXPECT_EQ(package.SortedInfo() == publicVars[std::size_t(c.kind)].SortInfo, c.onServer) << c.kind;
        EXPECT_EQ(host.calls.contains(u"local sort 1"_qs), !c.onServer) << c.kind;
        EXPECT_TRUE(host.calls.contains(u"module sorted 1"_qs));
    }
}

// For the quotes the bar comes from the package's first row, one less than its position: 11 gives
// bar 10. A kind sorted on the client uses the RightBarPos of its own state instead, here 7.
TEST_F(HeaderSortTest, RowBarFollowsTheServerPageOrTheKindsOwnPosition)
{
    package.SetFFromPos(11);
    Click("涨跌幅");
    EXPECT_EQ(host.calls.last(), u"bar 10"_qs);
    EXPECT_EQ(package.PublicVar().RightBarPos, 10);

    publicVars[5].RightBarPos = 7;
    ShowKind(cdtMHT);
    Click("涨跌幅", 5);
    EXPECT_EQ(host.calls.last(), u"bar 7"_qs);
    EXPECT_EQ(package.PublicVar().RightBarPos, 7);
}

// The number column has no order of its own, so clicking it drops the mark and turns both sort
// flags off. The row bar is not moved, which is why no "bar" entry follows.
TEST_F(HeaderSortTest, NumberColumnEndsTheSort)
{
    Click("涨跌幅");
    Click("序号");
    EXPECT_EQ(header.SortedColumn(), -1);
    EXPECT_FALSE(publicVars[0].IsSort);
    EXPECT_EQ(package.PublicVar(), publicVars[0]);
    EXPECT_EQ(host.calls, (QStringList{u"clear lists"_qs, u"local sort 0"_qs, u"module sorted 0"_qs}));
}

TEST_F(HeaderSortTest, CaptionWithoutSortEntryChangesNothing)
{
    Click("涨跌幅");
    std::vector<TQuoteColumn> columns = header.Columns();
    TQuoteColumn unknown;
    unknown.Caption = u"未知列"_qs;
    columns.push_back(unknown);
    header.SetColumns(columns);
    // The mark is set again after the columns were replaced, so the check below does not depend on
    // whether SetColumns keeps it.
    header.SetSortState(Column("涨跌幅"), TSortState::Descending);
    const TPublicVar before = package.PublicVar();
    const std::array<TPublicVar, DataKindCount> kinds = publicVars;

    Click("未知列");
    EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Descending);
    EXPECT_EQ(package.PublicVar(), before);
    EXPECT_EQ(publicVars, kinds);
    // The host's lists are cleared before the caption is looked up, so this one call happens even
    // though the click then changes nothing else.
    EXPECT_EQ(host.calls, QStringList{u"clear lists"_qs});
}

// Offline, the header mark goes and the module is told it is unsorted before the refusal is shown.
// The stored states keep the sort of the earlier click.
TEST_F(HeaderSortTest, OfflineRefusesAndClearsTheMark)
{
    Click("涨跌幅");
    const TPublicVar before = package.PublicVar();
    const std::array<TPublicVar, DataKindCount> kinds = publicVars;
    host.online = false;
    Click("涨跌幅");
    EXPECT_EQ(header.SortedColumn(), -1);
    EXPECT_EQ(host.calls, (QStringList{u"clear lists"_qs, u"module sorted 0"_qs, u"refuse"_qs}));
    EXPECT_EQ(package.PublicVar(), before);
    EXPECT_EQ(publicVars, kinds);
}

TEST_F(HeaderSortTest, TabsWithoutAKindUseTheQuotes)
{
    // One value below the tabs and one above them; both fall back to the quote state at index 0.
    for (int tab : {-1, 7}) {
        header.ClearSortState();
        Click("涨跌幅", tab);
        EXPECT_EQ(header.SortState(Column("涨跌幅")), TSortState::Descending) << tab;
        EXPECT_EQ(package.PublicVar(), publicVars[0]);
    }
}

TEST_F(HeaderSortTest, RankingLeavesTheFifthColumnDescending)
{
    Click("现价");
    sort.SortRanking(0);
    EXPECT_EQ(header.SortedColumn(), THeaderSort::RankingColumn);
    EXPECT_EQ(header.SortState(THeaderSort::RankingColumn), TSortState::Descending);
    EXPECT_EQ(package.SortedInfo().UpDown.Text(), u"2"_qs);

    // A click here would turn the descending column to ascending; a ranking asks for descending
    // again.
    sort.SortRanking(0);
    EXPECT_EQ(package.SortedInfo().UpDown.Text(), u"2"_qs) << "a ranking does not toggle";

    ShowKind(cdtFina);
    sort.SortRanking(1);
    // For finance the stored direction is "1", the one that kind starts with, while the header
    // mark reads Descending. The mark alone does not tell the stored direction after a ranking.
    EXPECT_EQ(publicVars[1].SortInfo.UpDown.Text(), u"1"_qs);
    EXPECT_EQ(header.SortState(THeaderSort::RankingColumn), TSortState::Descending);
}

// Both ends are tried: ColumnCount() is one past the last column. The click returns before the
// host is called at all, so not even the lists are cleared.
TEST_F(HeaderSortTest, ColumnOutsideTheHeaderDoesNothing)
{
    sort.ColumnClick(header.ColumnCount(), 0);
    sort.ColumnClick(-1, 0);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(header.SortedColumn(), -1);
}

}  // namespace
