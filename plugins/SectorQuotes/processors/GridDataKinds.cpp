/*
 * Describes three tables as constant data: which file field fills which item member, which cells
 * make up a display line, and which column id sorts by which member. Each description is built
 * when it is first asked for and shared from then on. The table processor walks the file fields
 * while loading, the cells while building lines and the sort columns while sorting, so a change to
 * these lists changes the table without touching the processor. Cell order is column order.
 */
#include "SectorQuotes/processors/GridDataHeaders.h"
#include "SectorQuotes/processors/GridDataItems.h"
#include "SectorQuotes/processors/detail/GridDataKind.h"

namespace SectorQuotes {

namespace {

// The texts of finance and statistics values take the format of their header entry.
QString HeaderFormat(const QuoteStore::TGridDataHeaderInfo& header, int entry)
{
    // The entry counts from 0 and must exist in the header.
    return header[std::size_t(entry)].FormatStr;
}

using A = TAccountGridData2Item;

// The result is filled by position in the order of TGridDataKind's members. Neighbours of the same
// type, such as the code and market field names or the code and name members, can be swapped
// without a compile error, so keep the order.
TGridDataKind<A> MakeAccountKind()
{
    // The kind stores a reference to this header, not a copy, so the header has to live at least
    // as long as the kind.
    const auto& header = DefaultAccountGridDataHeader();
    // The entry is one less than the cell's place in the line counted from 0, because the position
    // cell in front has no entry: A每股收益 is cell 3 and takes the format of entry 2. Inserting a
    // cell shifts the numbers of those after it.
    const auto number = [&header](auto member, int entry) {
        return TCell<A>(TNumberCell<A>{member, HeaderFormat(header, entry)});
    };
    // For texts shown as they are. The one indented text is written out in full in the cell list.
    const auto text = [](QString A::*member) { return TCell<A>(TTextCell<A>{member}); };
    // Applied while the file is read, so the item holds the multiplied value, and display and
    // sorting both work on it: a ZGB of 12.5 in the file is stored as 125000.
    constexpr double TenThousand = 10000;
    // The lists needn't cover the same members. SecuCategory is read but neither shown nor sorted
    // by, and A收益日期 is shown as its quarter mark but has no sort column. The empty cell holds a
    // column's place, so that the code number stays the last cell of the line.
    return {
        QStringLiteral("AccountGridDataUnit"),
        QStringLiteral("SecCode"),
        QStringLiteral("SecuMarket"),
        &A::A行号,
        &A::A代码,
        &A::A名称,
        {
            {QStringLiteral("MGSY"), &A::A每股收益},
            {QStringLiteral("JLRZZL"), &A::A净利润增长率},
            {QStringLiteral("JZCSYL"), &A::A净资产收益率},
            {QStringLiteral("JGPJ"), &A::A机构评级},
            {QStringLiteral("JGGZD"), &A::A机构关注度},
            {QStringLiteral("MGSYYCJZ"), &A::A每股收益预测均值},
            {QStringLiteral("MGSYYCZGZ"), &A::A每股收益预测最高值},
            {QStringLiteral("MGSYYCZDZ"), &A::A每股收益预测最低值},
            {QStringLiteral("ZZC"), &A::A总资产},
            {QStringLiteral("ZGB"), &A::A总股本, TenThousand},
            {QStringLiteral("LTA"), &A::A流通A股, TenThousand},
            {QStringLiteral("YYSR"), &A::A营业收入},
            {QStringLiteral("LRZE"), &A::A利润总额},
            {QStringLiteral("JLR"), &A::A净利润},
            {QStringLiteral("MGJZC"), &A::A每股净资产},
            {QStringLiteral("ZCFZL"), &A::A资产负债率},
            {QStringLiteral("MGGJJ"), &A::A每股公积金},
            {QStringLiteral("MGWFP"), &A::A每股未分配},
            {QStringLiteral("HY"), &A::A行业},
            {QStringLiteral("GDQY"), &A::A股东权益},
            {QStringLiteral("ZBGJ"), &A::A资本公积},
            {QStringLiteral("LTB"), &A::A流通B股, TenThousand},
            {QStringLiteral("rpt"), TReportMark<A>{&A::A收益日期}},
            {QStringLiteral("SecuCategory"), &A::SecuCategory},
        },
        header,
        {
            TPositionCell{},
            text(&A::A代码),
            text(&A::A名称),
            number(&A::A每股收益, 2),
            number(&A::A净利润增长率, 3),
            number(&A::A净资产收益率, 4),
            text(&A::A机构评级),
            text(&A::A机构关注度),
            number(&A::A每股收益预测均值, 7),
            number(&A::A每股收益预测最高值, 8),
            number(&A::A每股收益预测最低值, 9),
            number(&A::A总资产, 10),
            number(&A::A总股本, 11),
            number(&A::A流通A股, 12),
            number(&A::A营业收入, 13),
            number(&A::A利润总额, 14),
            number(&A::A净利润, 15),
            number(&A::A每股净资产, 16),
            number(&A::A资产负债率, 17),
            number(&A::A每股公积金, 18),
            number(&A::A每股未分配, 19),
            TTextCell<A>{&A::A行业, true},
            number(&A::A股东权益, 21),
            number(&A::A资本公积, 22),
            number(&A::A流通B股, 23),
            text(&A::A收益日期),
            TEmptyCell{},
            text(&A::CodeNum),
        },
        {
            // 10004 has no comparer: sorting by it keeps the order.
            {10001, &A::A代码},
            {10002, &A::A名称},
            {10003, &A::A每股收益},
            {10005, &A::A净利润增长率},
            {10006, &A::A净资产收益率},
            {10007, &A::A机构评级},
            {10008, &A::A机构关注度},
            {10009, &A::A每股收益预测均值},
            {10010, &A::A每股收益预测最高值},
            {10011, &A::A每股收益预测最低值},
            {10012, &A::A总资产},
            {10013, &A::A总股本},
            {10014, &A::A流通A股},
            {10015, &A::A营业收入},
            {10016, &A::A利润总额},
            {10017, &A::A净利润},
            {10018, &A::A每股净资产},
            {10019, &A::A资产负债率},
            {10020, &A::A每股公积金},
            {10021, &A::A每股未分配},
            {10022, &A::A行业},
            {10023, &A::A股东权益},
            {10024, &A::A资本公积},
            {10025, &A::A流通B股},
        },
    };
}

using S = TStatGridData2Item;

// Takes the file fields and the number cells from one table of figures, so that a figure's file
// name, item member and format stay together. Only the sort columns are listed by hand.
TGridDataKind<S> MakeStatKind()
{
    // The order of the figures below settles two things at once: the place of each cell in the
    // line and the header entry its format comes from. Moving a row without the matching header
    // entry gives figures the wrong format.
    const auto& header = DefaultTotalGridDataHeader();
    // The file's figures in the order of the header's entries 2 to 23.
    const std::pair<const char16_t*, float S::*> figures[] = {
        {u"FClosePrice", &S::近期表现昨收},
        {u"DAY5ZTF", &S::近期表现5日涨跌幅},
        {u"DAY10ZTF", &S::近期表现10日涨跌幅},
        {u"DAY20ZTF", &S::近期表现20日涨跌幅},
        {u"DAY20ZGJ", &S::近期表现20日最高价},
        {u"DAY20ZDJ", &S::近期表现20日最低价},
        {u"DAY5hsl", &S::近期表现5日换手率},
        {u"DAY20hsl", &S::近期表现20日换手率},
        {u"Hig52", &S::近期表现周最高},
        {u"Low52", &S::近期表现周最低},
        {u"CountDay", &S::近期表现连续上涨天数},
        {u"YearZTF", &S::近期表现今年以来涨跌},
        {u"Month3ZTF", &S::近期表现最近3个月涨跌},
        {u"Month6ZTF", &S::近期表现最近半年涨跌},
        {u"Month12ZTF", &S::近期表现最近一年涨跌},
        {u"MarterZTF", &S::近期表现累计涨跌基期},
        {u"Month1Rat", &S::近期表现最近一个月换手率},
        {u"Month3Rat", &S::近期表现最近三个月换手率},
        {u"Month6Rat", &S::近期表现最近半年},
        {u"Beta", &S::近期表现β系数},
        {u"DayDev", &S::近期表现日标准差},
        {u"YearDev", &S::近期表现年标准差},
    };
    // Entries 0 and 1 are passed over because the code and the name are plain texts without a
    // number format. The 22 figures then use entries 2 to 23.
    constexpr int FirstFigureEntry = 2;
    // File fields start empty and the cells with the three leading ones; the loop below adds the
    // rest. The sort ids can't be derived from a figure's place: they run in step from 20003 up to
    // 20016, but 20017 then skips three figures and belongs to 近期表现最近三个月换手率. Figures without an
    // id, such as 近期表现β系数, leave the order unchanged when sorted by.
    TGridDataKind<S> kind{
        QStringLiteral("RecentPerformanceGridDataUnit"),
        QStringLiteral("SecuCode"),
        QStringLiteral("Market"),
        &S::近期表现行号,
        &S::近期表现代码,
        &S::近期表现名称,
        {},
        header,
        {TPositionCell{}, TTextCell<S>{&S::近期表现代码}, TTextCell<S>{&S::近期表现名称}},
        {
            {20001, &S::近期表现代码},
            {20002, &S::近期表现名称},
            {20003, &S::近期表现昨收},
            {20004, &S::近期表现5日涨跌幅},
            {20005, &S::近期表现10日涨跌幅},
            {20006, &S::近期表现20日涨跌幅},
            {20007, &S::近期表现20日最高价},
            {20008, &S::近期表现20日最低价},
            {20009, &S::近期表现5日换手率},
            {20010, &S::近期表现20日换手率},
            {20011, &S::近期表现周最高},
            {20012, &S::近期表现周最低},
            {20013, &S::近期表现连续上涨天数},
            {20014, &S::近期表现今年以来涨跌},
            {20015, &S::近期表现最近3个月涨跌},
            {20016, &S::近期表现最近半年涨跌},
            {20017, &S::近期表现最近三个月换手率},
            {20018, &S::近期表现最近半年},
        },
    };
    // Runs alongside the figures: the first one takes entry 2, and each later one the next entry.
    int entry = FirstFigureEntry;
    // Each figure is added to both lists in the same pass, as a field to read and as a cell to
    // show.
    for (const auto& [fileField, member] : figures) {
        kind.fileFields.push_back({QString::fromUtf16(fileField), member});
        kind.cells.push_back(TNumberCell<S>{member, HeaderFormat(header, entry++)});
    }
    // Added after the loop because these two must follow all the figures: an empty cell, then the
    // code number as the last cell.
    kind.cells.push_back(TEmptyCell{});
    kind.cells.push_back(TTextCell<S>{&S::CodeNum});
    return kind;
}

using M = TMHTGridDataItem;

// Formats are given here directly instead of being taken from the header, so the cells don't
// depend on the header's entry numbers.
TGridDataKind<M> MakeMHTKind()
{
    // Share counts show in ten thousands; every figure with two decimals but
    // the number of holders.
    const QString twoDecimals = QStringLiteral("0.00");
    // Captures the format by reference, which is fine because the lambda is used only within this
    // function and each cell stores its own copy of the string.
    const auto number = [&twoDecimals](auto member) { return TCell<M>(TNumberCell<M>{member, twoDecimals}); };
    // Used as a divisor for the display only, unlike the account table, which multiplies while
    // reading. The item keeps the file's figure, and sorting compares that: 25000000 is stored as
    // it is and shown from 2500.
    constexpr double TenThousand = 10000;
    // Each sort id is 50000 plus the place of its cell in the line counted from 0: 主力追踪总股本 is cell
    // 3 and has id 50003. Keep the two lists in step when adding a column. No empty cell stands
    // before the code number here.
    return {
        QStringLiteral("StockTrackingGridDataUnit"),
        QStringLiteral("StockCode"),
        QStringLiteral("Market"),
        &M::主力追踪行号,
        &M::主力追踪代码,
        &M::主力追踪名称,
        {
            {QStringLiteral("ZGB"), &M::主力追踪总股本},
            {QStringLiteral("LTP"), &M::主力追踪流通盘},
            {QStringLiteral("GDHS"), &M::主力追踪股东户数},
            {QStringLiteral("GDHSZJFD"), &M::主力追踪股东户数增减幅度},
            {QStringLiteral("RJCG"), &M::主力追踪人均持股},
            {QStringLiteral("RJCGZJFD"), &M::主力追踪人均持股增减幅度},
            {QStringLiteral("QSDLTGGDZB"), &M::主力追踪前十大流通股股东占比},
            {QStringLiteral("ZBZJFD"), &M::主力追踪占比增减幅度},
        },
        DefaultMHTGridDataHeader(),
        {
            TPositionCell{},
            TTextCell<M>{&M::主力追踪代码},
            TTextCell<M>{&M::主力追踪名称},
            TNumberCell<M>{&M::主力追踪总股本, twoDecimals, TenThousand},
            TNumberCell<M>{&M::主力追踪流通盘, twoDecimals, TenThousand},
            TNumberCell<M>{&M::主力追踪股东户数, QStringLiteral("0")},
            number(&M::主力追踪股东户数增减幅度),
            number(&M::主力追踪人均持股),
            number(&M::主力追踪人均持股增减幅度),
            number(&M::主力追踪前十大流通股股东占比),
            number(&M::主力追踪占比增减幅度),
            TTextCell<M>{&M::CodeNum},
        },
        {
            {50001, &M::主力追踪代码},
            {50002, &M::主力追踪名称},
            {50003, &M::主力追踪总股本},
            {50004, &M::主力追踪流通盘},
            {50005, &M::主力追踪股东户数},
            {50006, &M::主力追踪股东户数增减幅度},
            {50007, &M::主力追踪人均持股},
            {50008, &M::主力追踪人均持股增减幅度},
            {50009, &M::主力追踪前十大流通股股东占比},
            {50010, &M::主力追踪占比增减幅度},
        },
    };
}

}  // namespace

template <>
const TGridDataKind<TAccountGridData2Item>& GridDataKindOf<TAccountGridData2Item>()
{
    // A local static is built on the first call, and the language guarantees that this happens
    // once even if threads call together. Processors keep a reference to the kind, so it has to be
    // an object that lasts, not a temporary.
    static const TGridDataKind<TAccountGridData2Item> kind = MakeAccountKind();
    return kind;
}

template <>
const TGridDataKind<TStatGridData2Item>& GridDataKindOf<TStatGridData2Item>()
{
    // Built on first use and then constant: the loop that extends the lists has finished before
    // the reference is handed out.
    static const TGridDataKind<TStatGridData2Item> kind = MakeStatKind();
    return kind;
}

template <>
const TGridDataKind<TMHTGridDataItem>& GridDataKindOf<TMHTGridDataItem>()
{
    // Every processor of this item type shares this one object, so nothing specific to one
    // processor may be stored in it.
    static const TGridDataKind<TMHTGridDataItem> kind = MakeMHTKind();
    return kind;
}

}  // namespace SectorQuotes
