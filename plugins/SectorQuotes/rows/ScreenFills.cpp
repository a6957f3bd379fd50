/*
 * Builds table rows from code lists and keeps them in the package's row lists. For a board, a
 * screen fill cuts the codes at FromPos, hands them to the item fill of its kind and then sets the
 * paging flags. For my-stocks lists the order is reversed: an item fill builds the whole list, and
 * a screen fill later copies the visible part. Fills call one another and the refresh while
 * holding the package lock, so that lock must allow the same thread to take it again. Refresh
 * calls without a row argument work on the package's rows, so new rows are stored before them.
 */
#include "SectorQuotes/rows/ScreenFills.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/FillLinks.h"
#include "SectorQuotes/rows/TableNotice.h"
#include "SectorQuotes/rows/detail/CodeFacts.h"
#include "SectorQuotes/rows/detail/ListRows.h"

namespace SectorQuotes {

namespace {

using detail::CodeNumOf;
using detail::ForecastRowsFor;
using detail::TCodeFacts;
using detail::TListRow;

// A request text: one item per code, each followed by ",".
class TRequestText {
public:
    // A row without a code asks for nothing.
    void Add(int codeNum, const QString& item)
    {
        // Code 0 marks a screen slot past the end of the list. A screen of only zeros therefore
        // leaves the text empty, and callers that test IsEmpty send nothing.
        if (codeNum != 0)
            text_ += item + u',';
    }
    bool IsEmpty() const { return text_.isEmpty(); }
    const QString& WithComma() const { return text_; }
    // chopped must not be given more characters than the text has, so an empty text is cut by 0
    // instead of 1.
    QString WithoutComma() const { return text_.chopped(text_.isEmpty() ? 0 : 1); }

private:
    QString text_;
};

// A+H pairs have code numbers whose text begins with "3".
bool IsAHCode(int codeNum) { return QString::number(codeNum).startsWith(u'3'); }

// With first 21, the row at index 4 gets number 25.
int RowNumberAt(int first, std::size_t at) { return first + static_cast<int>(at); }

TRequestText RequestFor(const std::vector<int>& codes, const TCodeFacts& facts)
{
    TRequestText request;
    for (const int code : codes)
        request.Add(code, facts.RequestItem(code));
    return request;
}

// Fresh rows for a code list: code number, row number from first, short code and name.
template <class Row>
std::vector<Row> FreshRows(const std::vector<int>& codes, int first, const TCodeFacts& facts)
{
    using Fields = TListRow<Row>;
    // The result has one row per code, zeros included, so a padded slot still gets its row number.
    // Callers rely on this length when the rows become the screen list.
    std::vector<Row> rows(codes.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const int code = codes[at];
        // TListRow names the matching fields of each row type, which lets one template fill types
        // whose fields are named differently.
        rows[at].*Fields::CodeNum = code;
        rows[at].*Fields::RowNo = RowNumberAt(first, at);
        rows[at].*Fields::Code = facts.ShortCode(code);
        rows[at].*Fields::Name = facts.Name(code);
    }
    return rows;
}

// Each row's previous close from its stock object.
template <class Row>
void SetPrevCloses(std::vector<Row>& rows, float Row::*prevClose, const TCodeFacts& facts)
{
    // Reads the code number out of the row, so it must run after FreshRows has set it.
    for (Row& row : rows)
        row.*prevClose = facts.StockPrevClose(row.*TListRow<Row>::CodeNum);
}

// The board list has an entry at FromPos.
bool ReachesFromPos(std::size_t length, const TCPDataPackage& package)
{
    // The length is widened to a signed type before the comparison with FromPos. With FromPos 21,
    // a list of 20 codes fails and one of 21 passes; an empty list fails whatever FromPos is.
    return length > 0 && static_cast<long long>(length) >= package.FromPos();
}

}  // namespace

// Only references are kept, so the package, the requests and the refresh must outlive this object.
TScreenFills::TScreenFills(TCPDataPackage& package, TFillRequests& requests, TRowRefresh& refresh)
    : package_(package), requests_(requests), refresh_(refresh)
{
}

// The result has DrawMaxRow entries, however short the board is. With 45 codes, FromPos 41 and
// DrawMaxRow 10, indexes 40 to 44 fill the first five entries, the sixth stops the loop at index
// 45, and the last five stay 0.
std::vector<int> TScreenFills::CutBoardScreen()
{
    TPackageRows& rows = package_.Rows();
    std::vector<int> screen(static_cast<std::size_t>(package_.DrawMaxRow()), 0);
    for (std::size_t row = 0; row < screen.size(); ++row) {
        // FromPos counts from 1, the code list from 0.
        const std::size_t at = static_cast<std::size_t>(package_.FromPos() - 1) + row;
        if (at >= rows.FBoardCodeList.size())
            break;
        screen[row] = rows.FBoardCodeList[at];
    }
    rows.FStockScreenList = screen;
    return screen;
}

void TScreenFills::SetScreenFlags(std::size_t listLength)
{
    // This is the first position below the screen. With FromPos 41 and DrawMaxRow 10 it is 51: a
    // list of 50 ends on this screen and sets the end flag, while a list of 51 has one more row to
    // show and does not.
    const long long pastScreen = static_cast<long long>(package_.FromPos()) + package_.DrawMaxRow();
    package_.SetBofEof(package_.FromPos() <= 1, static_cast<long long>(listLength) < pastScreen);
}

// The member pointer lets the three board kinds share the kind check, the cut and the flags. The
// lock taken here is held while the item fill takes it again.
void TScreenFills::FillBoardScreen(TSecQuotesDataType kind, void (TScreenFills::*fillItems)(const std::vector<int>&))
{
    std::lock_guard guard(package_);
    const std::size_t length = package_.Rows().FBoardCodeList.size();
    // Leaving here keeps the rows, the screen list and the paging flags as they were.
    if (package_.GetDataType() != kind || !ReachesFromPos(length, package_))
        return;
    // Only the quotes kind takes the server's page at this point. The big-order and DDE kinds are
    // cut in board order first, and their item fills deal with sort mode themselves.
    if (kind == cdtHQ && package_.Sorted()) {
        if (IsLocallySortedBoard(package_.BoardID()))
            return;
        FillHQStockItems(TCodeFacts().ServerSortedPage());
    } else {
        (this->*fillItems)(CutBoardScreen());
    }
    // The flags follow the length of the board list even when the rows came from the server's
    // page.
    SetScreenFlags(length);
}

void TScreenFills::FillHQOneScreenToStockItems() { FillBoardScreen(cdtHQ, &TScreenFills::FillHQStockItems); }

void TScreenFills::FillBigOneScreenToStockItems() { FillBoardScreen(cdtBig, &TScreenFills::FillBigStockItems); }

void TScreenFills::FillDDEOneScreenToStockItems() { FillBoardScreen(cdtDDE, &TScreenFills::FillDDEStockItems); }

void TScreenFills::FillHQZXOneScreenToStockItems()
{
    std::lock_guard guard(package_);
    TPackageRows& rows = package_.Rows();
    const std::vector<THQStockGridData2Item>& list = rows.FHQZXStockItems;
    if (package_.GetDataType() != cdtHQ || static_cast<long long>(list.size()) < package_.FromPos())
        return;
    // The copy is as long as the whole list, not the screen: with 45 rows and FromPos 41, rows 0
    // to 4 are filled and the other 40 stay default. Rows keep the numbers they carry in the list,
    // unlike in CutListScreen.
    std::vector<THQStockGridData2Item> screen(list.size());
    std::vector<int> codes(static_cast<std::size_t>(package_.DrawMaxRow()), 0);
    for (std::size_t row = 0; row < codes.size(); ++row) {
        const std::size_t at = static_cast<std::size_t>(package_.FromPos() - 1) + row;
        if (at >= list.size())
            break;
        screen[row] = list[at];
        codes[row] = list[at].CodeNum;
    }
    rows.FStockScreenList = std::move(codes);
    SetScreenFlags(list.size());
    rows.FHQStockItems = std::move(screen);
    AnnounceTableOk();
}

template <class Row>
void TScreenFills::CutListScreen(const std::vector<Row>& list, std::vector<Row>& screen)
{
    if (static_cast<long long>(list.size()) < package_.FromPos())
        return;
    // The screen vector keeps its length here, so it limits how many rows are copied. With 8
    // screen rows and DrawMaxRow 10, eight rows are filled, while the code list still gets ten
    // entries, the last two 0.
    const std::size_t rowCount = std::min(screen.size(), static_cast<std::size_t>(package_.DrawMaxRow()));
    // Cleared before copying, because the loop stops at the end of the list and the rows after
    // that point would otherwise show the previous screen.
    std::fill_n(screen.begin(), rowCount, Row{});
    std::vector<int> codes(static_cast<std::size_t>(package_.DrawMaxRow()), 0);
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::size_t at = static_cast<std::size_t>(package_.FromPos() - 1) + row;
        if (at >= list.size())
            break;
        screen[row] = list[at];
        // The number is the row's present position in the list and replaces the one copied with
        // it, so the screen counts on from FromPos whatever order the list is in.
        screen[row].*TListRow<Row>::RowNo = RowNumberAt(package_.FromPos(), row);
        codes[row] = CodeNumOf(list[at]);
    }
    package_.Rows().FStockScreenList = std::move(codes);
    SetScreenFlags(list.size());
    AnnounceTableOk();
}

void TScreenFills::FillBigZXOneScreenToStockItems()
{
    std::lock_guard guard(package_);
    CutListScreen(package_.Rows().FBigZXStockItems, package_.Rows().FBigStockItems);
}

void TScreenFills::FillDDEZXOneScreenToStockItems()
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtDDE)
        return;
    CutListScreen(package_.Rows().FDDEZXStockItems, package_.Rows().FDDEStockItems);
}

void TScreenFills::FillHQStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    const TCodeFacts facts;
    TRequestText request;
    const int first = package_.FromPos();
    if (package_.IsIndex()) {
        std::vector<THQIndexGridData2Item> rows(vCodeList.size());
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const int code = vCodeList[at];
            THQIndexGridData2Item& row = rows[at];
            row.CodeNum = code;
            row.行号 = RowNumberAt(first, at);
            row.代码 = facts.SixDigitCode(code);
            row.名称 = facts.Name(code);
            row.前收 = facts.IndexSnapshotPrevClose(code);
            request.Add(code, facts.RequestItem(code));
        }
        // The live values go into the local rows before the move. The package's list is then
        // replaced in one step by finished rows; after the move the local vector could no longer
        // be refreshed.
        refresh_.ReflushHQStockDataToItems(rows);
        package_.Rows().FHQIndexItems = std::move(rows);
    } else {
        std::vector<THQStockGridData2Item> rows(vCodeList.size());
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const int code = vCodeList[at];
            THQStockGridData2Item& row = rows[at];
            row.CodeNum = code;
            row.行号 = RowNumberAt(first, at);
            // A+H pairs show the short code, other stocks the six-digit one.
            row.代码 = IsAHCode(code) ? facts.ShortCode(code) : facts.SixDigitCode(code);
            row.名称 = facts.Name(code);
            row.前收 = facts.SnapshotPrevClose(code);
            row.流通股本 = facts.CirculationShares(code);
            request.Add(code, facts.RequestItem(code));
        }
        refresh_.ReflushHQStockDataToItems(rows);
        package_.Rows().FHQStockItems = std::move(rows);
    }
    // The request goes out only outside sort mode, while online, and when at least one row has a
    // code.
    if (!package_.Sorted() && facts.IsOnline() && !request.IsEmpty())
        requests_.SendHQTypeRequestCommand(request.WithComma());
}

void TScreenFills::FillBigStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtBig)
        return;
    const TCodeFacts facts;
    std::vector<TBigStockGridDataItem> rows = FreshRows<TBigStockGridDataItem>(vCodeList, package_.FromPos(), facts);
    SetPrevCloses(rows, &TBigStockGridDataItem::B昨收, facts);
    // Stored before the sort branch for two reasons: the refresh reads the rows from the package,
    // and FillServerSorted fills no more rows than this vector holds.
    package_.Rows().FBigStockItems = std::move(rows);
    // In sort mode the server's order overwrites the rows just stored. A board sorted on the
    // client keeps them in the order given. Either way the refresh and request below are skipped.
    if (package_.Sorted()) {
        if (!IsLocallySortedBoard(package_.BoardID()))
            RealTimeFillBigStockItems(requests_.GetL2BigGridTypeSortCodeNumList());
        return;
    }
    refresh_.ReflushBigStockDataToItems();
    const TRequestText request = RequestFor(vCodeList, facts);
    if (facts.IsOnline() && !request.IsEmpty())
        requests_.SendBigTypeRequestCommand(request.WithComma());
}

void TScreenFills::FillDDEStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtDDE)
        return;
    const TCodeFacts facts;
    // As with the big-order rows, this also sets how many rows the server-sorted fill may write.
    package_.Rows().FDDEStockItems = FreshRows<TDDEStockGridDataItem>(vCodeList, package_.FromPos(), facts);
    if (package_.Sorted()) {
        if (!IsLocallySortedBoard(package_.BoardID()))
            RealTimeFillDDEStockItems(requests_.GetL2DDEGridTypeSortCodeNumList());
        return;
    }
    refresh_.ReflushDDEStockDataToItems();
    // The request text comes from GetCodeNumMarket, which is given the whole code list, instead of
    // from RequestFor.
    if (facts.IsOnline())
        requests_.SendDDECommand(requests_.GetCodeNumMarket(vCodeList));
}

namespace {

// The first screen rows in server order: row numbers from FromPos, code
// texts in six digits; rows past the list stay zero, row numbers included.
template <class Row, class Fields>
void FillServerSorted(TCPDataPackage& package, std::vector<Row>& screen, const std::vector<int>& codes,
                      Fields fillCode)
{
    // The shortest of the three sets the count: 50 codes, DrawMaxRow 20 and 18 screen rows give
    // 18, so neither the codes nor the screen is read or written past its end.
    const std::size_t count =
        std::min({codes.size(), static_cast<std::size_t>(package.DrawMaxRow()), screen.size()});
    std::vector<QString> sortList(count);
    std::fill(screen.begin(), screen.end(), Row{});
    const TCodeFacts facts;
    for (std::size_t at = 0; at < count; ++at) {
        const int code = codes[at];
        screen[at].*TListRow<Row>::RowNo = RowNumberAt(package.FromPos(), at);
        // A zero code inside the count keeps its row number but gets no other field, and its entry
        // in the sort list stays an empty text, so positions in both lists still match.
        if (code == 0)
            continue;
        screen[at].*TListRow<Row>::CodeNum = code;
        fillCode(screen[at], facts, code);
        sortList[at] = QString::number(code);
    }
    package.Rows().FStockSortList = std::move(sortList);
}

}  // namespace

void TScreenFills::RealTimeFillBigStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    FillServerSorted(package_, package_.Rows().FBigStockItems, vCodeList,
                     [](TBigStockGridDataItem& row, const TCodeFacts& facts, int code) {
                         row.B代码 = facts.SixDigitCode(code);
                         row.B名称 = facts.Name(code);
                         row.B昨收 = facts.StockPrevClose(code);
                     });
    // Comes after the codes are in place, since the refresh is given no rows and works on those in
    // the package.
    refresh_.ReflushBigStockDataToItems();
}

void TScreenFills::RealTimeFillDDEStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    FillServerSorted(package_, package_.Rows().FDDEStockItems, vCodeList,
                     [](TDDEStockGridDataItem& row, const TCodeFacts& facts, int code) {
                         row.DDE代码 = facts.SixDigitCode(code);
                         row.DDE名称 = facts.Name(code);
                     });
    refresh_.ReflushDDEStockDataToItems();
}

void TScreenFills::FillHQOptionalStockItems(const std::vector<int>& vCodeList, int APID)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    const TCodeFacts facts;
    TRequestText ordinary;
    TRequestText ahPairs;
    std::vector<THQStockGridData2Item> rows(vCodeList.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const int code = vCodeList[at];
        const QString text = QString::number(code);
        THQStockGridData2Item& row = rows[at];
        row.CodeNum = code;
        // Numbers start at 1 and not at FromPos, because this is the whole my-stocks list and not
        // one screen of it.
        row.行号 = RowNumberAt(1, at);
        row.代码 = facts.ShortCode(code);
        const QString marketType = QString::number(facts.MarketType(code));
        // Both conditions are needed: 3123456 has seven digits and begins with 3, so it is asked
        // for as an A+H pair with its last six digits, 123456, after the market type. The
        // six-digit 312345 goes to the ordinary request with its short code.
        if (text.size() > 6 && IsAHCode(code))
            ahPairs.Add(code, marketType + text.right(6));
        else
            ordinary.Add(code, marketType + row.代码.Text());
        row.名称 = facts.Name(code);
        row.前收 = facts.StockPrevClose(code);
        row.流通股本 = facts.CirculationShares(code);
    }
    // Holds the codes of the full list until FillHQZXOneScreenToStockItems puts the codes of the
    // visible rows in their place.
    package_.Rows().FStockScreenList = vCodeList;
    package_.Rows().FHQZXStockItems = std::move(rows);
    // A mixed list sends two requests, one for each group; a group without codes sends none.
    if (!ordinary.IsEmpty())
        requests_.SendHQTypeRequestCommand(ordinary.WithComma());
    if (!ahPairs.IsEmpty())
        requests_.SendAHHQTypeRequestCommand(ahPairs.WithComma(), APID);
    refresh_.RefreshHQOptionalDataToItems();
}

void TScreenFills::FillHQAHStockItems(const std::vector<int>& vCodeList, int APID)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    const TCodeFacts facts;
    // These rows share the my-stocks quote list with FillHQOptionalStockItems, so either fill
    // replaces what the other stored. Here the numbers start at FromPos.
    std::vector<THQStockGridData2Item> rows = FreshRows<THQStockGridData2Item>(vCodeList, package_.FromPos(), facts);
    for (THQStockGridData2Item& row : rows)
        row.前收 = facts.SnapshotPrevClose(row.CodeNum);
    package_.Rows().FHQZXStockItems = std::move(rows);
    // The last comma is dropped, so two codes give two items with one comma between them.
    if (const TRequestText request = RequestFor(vCodeList, facts); !request.IsEmpty())
        requests_.SendAHHQTypeRequestCommand(request.WithoutComma(), APID);
    refresh_.RefreshHQOptionalDataToItems();
}

void TScreenFills::FillBigOptionalStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtBig)
        return;
    const TCodeFacts facts;
    std::vector<TBigStockGridDataItem> rows = FreshRows<TBigStockGridDataItem>(vCodeList, 1, facts);
    SetPrevCloses(rows, &TBigStockGridDataItem::B昨收, facts);
    // The refresh below takes no rows and reads this list, so it must be stored first.
    package_.Rows().FBigZXStockItems = std::move(rows);
    if (const TRequestText request = RequestFor(vCodeList, facts); !request.IsEmpty())
        requests_.SendBigTypeRequestCommand(request.WithComma());
    refresh_.RefreshBigOptionalDataToItems();
}

void TScreenFills::FillDDEOptionalStockItems(const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtDDE)
        return;
    package_.Rows().FDDEZXStockItems = FreshRows<TDDEStockGridDataItem>(vCodeList, 1, TCodeFacts());
    requests_.SendDDECommand(requests_.GetCodeNumMarket(vCodeList));
    refresh_.RefreshDDEOptionalDataToItems();
}

void TScreenFills::FillHQQQIndexItems(TDataSet& CDS, const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    std::vector<THQQQIndexGridDataItem> rows =
        FreshRows<THQQQIndexGridDataItem>(vCodeList, package_.FromPos(), TCodeFacts());
    // The refresh works on the local rows, and the announcement waits until the package holds
    // them.
    refresh_.RefreshHQQQIndexDataToItems(rows, CDS);
    package_.Rows().FQQIndexItems = std::move(rows);
    AnnounceTableOk();
}

void TScreenFills::FillHQQQIndexItems(TDataSet& CDS)
{
    std::lock_guard guard(package_);
    // Without a code list the stored rows keep their codes, names and numbers, and only their
    // values are refreshed in place.
    refresh_.RefreshHQQQIndexDataToItems(package_.Rows().FQQIndexItems, CDS);
    AnnounceTableOk();
}

void TScreenFills::FillHQHkStockItems(TDataSet& CDS, const std::vector<int>& vCodeList, int APID)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    const TCodeFacts facts;
    std::vector<THQHkStockGridDataItem> rows = FreshRows<THQHkStockGridDataItem>(vCodeList, package_.FromPos(), facts);
    SetPrevCloses(rows, &THQHkStockGridDataItem::H昨收, facts);
    package_.Rows().FHQHKStockItems = std::move(rows);
    if (const TRequestText request = RequestFor(vCodeList, facts); !request.IsEmpty())
        requests_.SendAHHQTypeRequestCommand(request.WithoutComma(), APID);
    // False lets the data set fill rows as well. The rows are new and hold nothing but code, name,
    // number and previous close.
    refresh_.RefreshHQHkStockDataToItems(CDS, false);
}

void TScreenFills::FillHQFutuItems(TDataSet& CDS, const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    // No request is sent for these rows; their values come from the data set handed to the
    // refresh.
    package_.Rows().FHQFutuItems = FreshRows<THQFutuGridDataItem>(vCodeList, package_.FromPos(), TCodeFacts());
    refresh_.RefreshHQFutuDataToItems(CDS);
}

void TScreenFills::FillHQForeItems(TDataSet& CDS, const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtHQ)
        return;
    package_.Rows().FHQForeItems = FreshRows<THQForeGridDataItem>(vCodeList, package_.FromPos(), TCodeFacts());
    refresh_.RefreshHQForeDataToItems(CDS);
}

void TScreenFills::FillPredictStockItems(TDataSet& CDS, const std::vector<int>& vCodeList)
{
    std::lock_guard guard(package_);
    if (package_.GetDataType() != cdtPredict)
        return;
    // Replaces the stored forecast rows before the refresh, which finds them in the package and
    // takes their values from the data set.
    package_.Rows().FForecastOfEarnings = ForecastRowsFor(vCodeList, TCodeFacts());
    refresh_.RefreshPredictDataToItems(CDS);
}

}  // namespace SectorQuotes
