// The current security, the code lists and tables, the boards and the paging
// through a ranking page, a board or the market.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/detail/LocalQueries.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/CodeTypeCenter.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "classlib/StringList.h"

#include <QTextStream>

#include <algorithm>
#include <exception>

namespace QuoteStore {

namespace {

// Main type id used both for questions to typeCenter_ and as the bound maintypeid in the queries
// below. The methods with an N in front of Board or Industry use NewIndustryBoard instead; the two
// must not be mixed within one answer.
const QString IndustryBoard = QStringLiteral("901");
const QString NewIndustryBoard = QStringLiteral("905");

// The code numbers of objects in the order they were added.
std::vector<int> CodeNumsOf(const std::vector<TBaseDataPtr>& objects)
{
    // The objects must be non-null, since each is dereferenced for its number. An empty input
    // gives an empty list.
    std::vector<int> codeNums;
    codeNums.reserve(objects.size());
    for (const auto& object : objects)
        codeNums.push_back(object->CodeNum);
    return codeNums;
}

// The rows of a table that match a filter, as a data packet.
QByteArray FilteredPacket(classlib::ClientDataSet table, const classlib::FilterExpression& filter)
{
    // The table is a by-value parameter, so the filter and the cursor moves are made on it and not
    // on the caller's variable. An empty filter switches filtering off, and the loop then copies
    // every row.
    table.setFilterExpression(filter);
    table.setFiltered(!filter.isEmpty());
    classlib::ClientDataSet rows;
    // The columns must be defined before rows are appended, because appendRecord gets its values
    // by position, in the order of the source fields.
    rows.setFieldDefs(table.fieldDefs());
    for (table.first(); !table.eof(); table.next()) {
        QVariantList values;
        for (int column = 0; column < table.fieldCount(); ++column)
            values.append(table.field(column).value());
        rows.appendRecord(values);
    }
    return rows.saveToPacket();
}

// A question to the board classification; its failure is logged and answered empty.
template <typename Call>
auto GuardedBoardCall(const QString& routine, Call&& call)
{
    // The fallback is a default value of whatever type the call returns, so one template answers
    // an empty QByteArray for GetBoardData and an empty QString for GetBoardFromCodeNum.
    return ZorPlugInterface::Guarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"), routine,
                                     std::forward<Call>(call), decltype(call()){});
}

}  // namespace

// Current security ---------------------------------------------------------------

QString TQuoteStore::GetCurCodeNum()
{
    std::lock_guard lock(ModuleLock);
    return current_.CodeNumText();
}

// Moves to a security only if the text parses and LookUp finds it; otherwise the selection stays
// and no notice goes out. Selecting the security that is already current still posts the notice.
void TQuoteStore::SetCurCodeNum(const QString& codeNum)
{
    if (!ParseCodeNum(codeNum))
        return;
    int newCodeNum = 0;
    {
        std::lock_guard lock(ModuleLock);
        const auto object = LookUp(codeNum);
        if (!object)
            return;
        // Number and market type are taken from the same object, so the stored pair always belongs
        // together.
        current_.MoveTo(object->CodeNum, object->MarketType);
        newCodeNum = object->CodeNum;
        // A security outside the open board closes that board, because an empty id means close.
        // Neighbour would otherwise go on paging through a board the current security is not in.
        // SetCurBoardID locks ModuleLock again on this thread, so the mutex has to be recursive.
        if (boardList_.IsOpen() && !boardList_.Contains(newCodeNum))
            SetCurBoardID(QString(), QString(), QString());
    }
    // newCodeNum carries the number out of the block, so this method has released its own hold on
    // the lock before the notice is posted.
    PostCurCodeNumChange(newCodeNum);
}

void TQuoteStore::PostCurCodeNumChange(int codeNum) const
{
    // Without a notice service the change is simply not announced; the selection itself has
    // already been made.
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(ZorCommandKey::CKCurCodeNumChange, codeNum);
}

int TQuoteStore::GetLastCodeNum()
{
    std::lock_guard lock(ModuleLock);
    return current_.LastCodeNum();
}

void TQuoteStore::SetLastCodeNum(int codeNum)
{
    std::lock_guard lock(ModuleLock);
    current_.SetLastCodeNum(codeNum);
}

int TQuoteStore::GetCurMarketType()
{
    std::lock_guard lock(ModuleLock);
    return current_.MarketType();
}

void TQuoteStore::SetCurMarketType(int marketType)
{
    std::lock_guard lock(ModuleLock);
    current_.SetMarketType(marketType);
}

int TQuoteStore::GetCurCodeNumType()
{
    std::lock_guard lock(ModuleLock);
    return current_.CodeNumType();
}

QString TQuoteStore::GetDisplayCodeNum()
{
    int codeNum = 0;
    {
        std::lock_guard lock(ModuleLock);
        codeNum = current_.CodeNum();
    }
    // -1 stands for no current security. The number was copied under the lock, and the lookup
    // works on that copy. A security that LookUp no longer finds gives an empty text.
    const auto object = codeNum == -1 ? nullptr : LookUp(codeNum);
    return object ? object->CodeCNum : QString();
}

int TQuoteStore::GetStockPeriod(const QString& codeNum) const
{
    // Asks the stock list alone, as GetIndexPeriod asks the index list alone. A code missing from
    // the list asked gives 0.
    const auto object = StockList.LookUp(codeNum);
    return object ? static_cast<int>(object->GetPeriod()) : 0;
}

int TQuoteStore::GetIndexPeriod(const QString& codeNum) const
{
    const auto object = IndexList.LookUp(codeNum);
    return object ? static_cast<int>(object->GetPeriod()) : 0;
}

// Dates of the code tables -----------------------------------------------------------

int TQuoteStore::GetLastRecDate() { return lastRecDate_; }
void TQuoteStore::SetLastRecDate(int date) { lastRecDate_ = date; }
int TQuoteStore::GetRecDate() { return recDate_; }
void TQuoteStore::SetRecDate(int date) { recDate_ = date; }
int TQuoteStore::GetRecTime() { return recTime_; }
void TQuoteStore::SetRecTime(int time) { recTime_ = time; }

void TQuoteStore::OpenCodeListData()
{
    // A non-zero recDate_ marks the dates as loaded, whether they came from this query or from
    // SetRecDate. While it is 0, each call queries the table again.
    if (recDate_ != 0)
        return;
    const auto info = SelectRows(QStringLiteral("Select * From CODEINFOTABLE"));
    if (!info)
        return;
    try {
        // SelectRows answers only with the cursor on a first row, so the fields can be read
        // without another check.
        recDate_ = info->fieldByName(QStringLiteral("RecDate")).asInteger();
        recTime_ = info->fieldByName(QStringLiteral("RecTime")).asInteger();
        lastRecDate_ = info->fieldByName(QStringLiteral("LastRecDate")).asInteger();
    } catch (const std::exception& error) {
        ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                             QStringLiteral("OpenCodeListData"), QString::fromUtf8(error.what()));
    }
}

// Code lists ---------------------------------------------------------------------------

int TQuoteStore::GetCodeListCount()
{
    return StockList.GetCount() + IndexList.GetCount();
}

std::vector<int> TQuoteStore::GetCodeListByMarketType(int marketType)
{
    // The index list is asked only when no stock has this market type, so the answer never mixes
    // stocks and indexes.
    auto objects = StockList.FilterMarket(marketType);
    if (objects.empty())
        objects = IndexList.FilterMarket(marketType);
    return CodeNumsOf(objects);
}

std::vector<int> TQuoteStore::GetCodeListByMarketTypes(const std::vector<int>& marketTypes)
{
    // The result follows the order of marketTypes, and a type given twice contributes its codes
    // twice.
    std::vector<int> codeNums;
    for (const int marketType : marketTypes) {
        const auto ofType = GetCodeListByMarketType(marketType);
        codeNums.insert(codeNums.end(), ofType.begin(), ofType.end());
    }
    return codeNums;
}

void TQuoteStore::SetCodeTable(const classlib::ClientDataSet& table)
{
    std::lock_guard lock(ModuleLock);
    codeTable_ = table;
}

QByteArray TQuoteStore::GetCodeTableCDS(const classlib::FilterExpression& filter)
{
    // The lock is held until the packet is built, so SetCodeTable cannot replace the table while
    // its rows are being copied. No table yet and a failed filter both give an empty array, but
    // only the failure is logged.
    std::lock_guard lock(ModuleLock);
    if (!codeTable_)
        return {};
    try {
        return FilteredPacket(*codeTable_, filter);
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("获取证券代码数据集失败: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

QByteArray TQuoteStore::GetCodeListData()
{
    // An empty filter asks for the whole table held in memory. The overload that takes market
    // types reads the database instead.
    return GetCodeTableCDS({});
}

QByteArray TQuoteStore::GetCodeListData(const std::vector<int>& marketTypes)
{
    QString sql = QStringLiteral("Select * From SECURITIESCODETABLE ");
    QVariantList params;
    QStringList terms;
    // Each type adds one placeholder and one bound value, in step. Types 1 and 2 give "Where
    // MarketType=? Or MarketType=?" with 1 and 2 bound in that order.
    for (const int marketType : marketTypes) {
        terms.append(QStringLiteral("MarketType=?"));
        params.append(marketType);
    }
    // Without market types the Where clause is left out, so an empty list selects all rows and not
    // none.
    if (!terms.isEmpty())
        sql += QStringLiteral("Where ") + terms.join(QStringLiteral(" Or "));
    return SelectData(sql, params);
}

QByteArray TQuoteStore::GetCodeListDataFromMarketType(int marketType)
{
    return SelectData(QStringLiteral("Select codenum,CodeName,CodeCNum From SECURITIESCODETABLE where MARKETTYPE=?"),
                      {marketType});
}

QByteArray TQuoteStore::GetCodeTableSQL(const QString& mainId, const QString& subId)
{
    // subId is compared with Oldsubid, while the join to the members runs over subtypeid. A caller
    // that already has the subtypeid uses GetCodeTableSQLEX, which needs no join.
    return SelectData(QStringLiteral("select Cast(CCodeNum as Integer) As CodeNum from maincodetypelist "
                                     "join codetypedetaillist on maincodetypelist.subtypeid=codetypedetaillist.subtypeid "
                                     "where maincodetypelist.maintypeid=? and maincodetypelist.Oldsubid=? "
                                     "Order By CCodeNum"),
                      {mainId, subId});
}

QByteArray TQuoteStore::GetCodeTableSQLEX(const QString& subTypeId)
{
    return SelectData(QStringLiteral("select Cast(CCodeNum as Integer) As CodeNum from codetypedetaillist "
                                     "where codetypedetaillist.subtypeid=? Order By CCodeNum"),
                      {subTypeId});
}

void TQuoteStore::SetCurrentListByCodeNum(int codeNum)
{
    const int marketType = GetMarketType(codeNum);
    std::lock_guard lock(ModuleLock);
    currentList_.codeNum = codeNum;
    // For an index the list is made of all indexes, whatever their market; for other securities it
    // is limited to the market type of codeNum.
    if (QuoteStore::IsIndexByType(marketType)) {
        currentList_.codeNums = IndexList.GetCodeNumList();
        return;
    }
    currentList_.codeNums = GetCodeListByMarketType(marketType);
    const auto& codeNums = currentList_.codeNums;
    const auto at = std::find(codeNums.begin(), codeNums.end(), codeNum);
    // The position counts from 0: in a list of 11, 12, 13 the code 13 is at 2. A code that is not
    // in the list also gets 0, the same as the first entry, so 0 does not prove that the code was
    // found.
    currentList_.position = at == codeNums.end() ? 0 : static_cast<int>(at - codeNums.begin());
}

TCurrentList TQuoteStore::CurrentList() const
{
    std::lock_guard lock(ModuleLock);
    // The caller gets a copy made under the lock and can walk through it while the store moves on.
    return currentList_;
}

// Boards ----------------------------------------------------------------------------------

void TQuoteStore::SetCurBoardID(const QString& boardId, const QString& subId, const QString& customName)
{
    std::lock_guard lock(ModuleLock);
    // An empty list is read again: a board selected before its members
    // arrived (the first page after the login) would otherwise stay empty.
    if (boardList_.IsCurrent(boardId, subId, customName) && !boardList_.IsEmpty())
        return;
    // An empty id closes the board. Otherwise the members are fetched first and handed to Open
    // together with the three names, all under the lock, so that no reader sees the new names with
    // the old members.
    if (boardId.isEmpty())
        boardList_.Close();
    else
        boardList_.Open(boardId, subId, customName, GetBoardData(boardId, subId, customName));
}

void TQuoteStore::SetCurBoardID(const QByteArray& boardCodes)
{
    std::lock_guard lock(ModuleLock);
    // The caller supplies the members here, so the board classification is not asked.
    boardList_.SetCodes(boardCodes);
}

QByteArray TQuoteStore::GetBoardData(const QString& boardId, const QString& subId, const QString& customName)
{
    return GuardedBoardCall(QStringLiteral("GetBoardData"),
                            [&] { return typeCenter_->GetBoardData(boardId, subId, customName); });
}

QString TQuoteStore::GetCurBoardID()
{
    std::lock_guard lock(ModuleLock);
    return boardList_.BoardId();
}

QString TQuoteStore::GetCurSubID()
{
    std::lock_guard lock(ModuleLock);
    return boardList_.SubId();
}

QString TQuoteStore::GetCurBoardCustomName()
{
    std::lock_guard lock(ModuleLock);
    return boardList_.CustomName();
}

std::vector<int> TQuoteStore::GetCurBoardCodeNums() const
{
    std::lock_guard lock(ModuleLock);
    return boardList_.Codes();
}

QByteArray TQuoteStore::GetBoardInfoData()
{
    return GuardedBoardCall(QStringLiteral("GetBoardInfoData"), [this] { return typeCenter_->GetBoardInfoData(); });
}

QString TQuoteStore::GetBoardFromCodeNum(int codeNum)
{
    return GuardedBoardCall(QStringLiteral("GetBoardFromCodeNum"),
                            [&] { return typeCenter_->GetBoardFromCodeNum(IndustryBoard, codeNum); });
}

QString TQuoteStore::GetNBoardFromCodeNum(int codeNum)
{
    return GuardedBoardCall(QStringLiteral("GetNBoardFromCodeNum"),
                            [&] { return typeCenter_->GetBoardFromCodeNum(NewIndustryBoard, codeNum); });
}

// Industries ------------------------------------------------------------------------------

int TQuoteStore::GetIndustryClass(int codeNum)
{
    // The security number is bound as text, because ccodenum is compared as text. The answer is
    // oldsubid turned into a number: "012" becomes 12, and no row, no database or a text that is
    // not a number becomes 0.
    return SelectText(QStringLiteral("select m.oldsubid from maincodetypelist m join codetypedetaillist c "
                                     "on m.subtypeid=c.subtypeid where m.maintypeid=? and c.ccodenum=?"),
                      {IndustryBoard, QString::number(codeNum)})
        .toInt();
}

QString TQuoteStore::GetIndustryClassName(int codeNum)
{
    return SelectText(QStringLiteral("select m.typename from maincodetypelist m join codetypedetaillist c "
                                     "on m.subtypeid=c.subtypeid where m.maintypeid=? and c.ccodenum=?"),
                      {IndustryBoard, QString::number(codeNum)});
}

QString TQuoteStore::GetIndustryClassNamefromID(int subTypeId)
{
    // The id is matched against subtypeid, whereas GetIndustryClass answers with oldsubid; the two
    // are different columns.
    return SelectText(QStringLiteral("select m.typename from maincodetypelist m where m.maintypeid=? and m.subtypeid=?"),
                      {IndustryBoard, QString::number(subTypeId)});
}

int TQuoteStore::GetNIndustryClass(int codeNum)
{
    // Unlike GetIndustryClass this reads subtypeid, and it answers -1 and not 0 when there is no
    // database service.
    return SelectInteger(QStringLiteral("select m.subtypeid from maincodetypelist m join codetypedetaillist c "
                                        "on m.subtypeid=c.subtypeid where m.maintypeid=? and c.ccodenum=?"),
                         {NewIndustryBoard, QString::number(codeNum)});
}

QString TQuoteStore::GetNIndustryClassName(int codeNum)
{
    return SelectText(QStringLiteral("select m.typename from maincodetypelist m join codetypedetaillist c "
                                     "on m.subtypeid=c.subtypeid where m.maintypeid=? and c.ccodenum=?"),
                      {NewIndustryBoard, QString::number(codeNum)});
}

QString TQuoteStore::GetNIndustryClassNamefromID(const QString& subTypeId)
{
    return SelectText(QStringLiteral("select m.typename from maincodetypelist m where m.maintypeid=? and m.subtypeid=?"),
                      {NewIndustryBoard, subTypeId});
}

QString TQuoteStore::GetNIndustryCodeNum(const QString& industryName)
{
    // The name must match exactly. The pattern admits only numbers that begin with 888, so a
    // security of the same name with another number is not returned.
    return SelectText(QStringLiteral("select m.codenum from SECURITIESCODETABLE m "
                                     "where m.codename=? and m.codenum like '888%'"),
                      {industryName});
}

// Paging ------------------------------------------------------------------------------------

void TQuoteStore::SetCurSortList(const QStringList& codeNums)
{
    std::lock_guard lock(ModuleLock);
    sortList_.Set(codeNums);
}

void TQuoteStore::InitCodeNumSortList()
{
    std::lock_guard lock(ModuleLock);
    sortList_.Clear();
}

void TQuoteStore::ChkCurSortList()
{
    std::lock_guard lock(ModuleLock);
    // The ranking is kept only while the current security is in it. Once the selection has gone
    // elsewhere, paging falls back to the board or the market.
    if (!sortList_.IsEmpty() && !sortList_.Contains(current_.CodeNumText()))
        sortList_.Clear();
}

// Finds the security next to the current one without moving to it. The ranking comes first, then
// an open board with members, then the market. The answer is an empty text when there is no
// neighbour.
QString TQuoteStore::Neighbour(int step)
{
    std::lock_guard lock(ModuleLock);
    const int codeNum = current_.CodeNum();
    if (!sortList_.IsEmpty()) {
        if (const auto entry = sortList_.Neighbour(codeNum, step))
            return *entry;
        // No entry in that direction ends the ranking: it is dropped for good and this same call
        // goes on with the board or market. GetNextCodeNum and GetPriorCodeNum can therefore
        // change the paging state although they only ask.
        sortList_.Clear();
    }
    if (boardList_.IsOpen() && !boardList_.IsEmpty()) {
        const auto row = boardList_.Neighbour(codeNum, step);
        // A board without a further row ends the search with an empty text; paging does not run on
        // from a board into the market.
        return row ? QString::number(*row) : QString();
    }
    // Only the sign of step counts here, while the ranking and the board receive step itself.
    const auto marketOrder = [codeNum, step](const TStockDataList& list) {
        return step > 0 ? list.NextCodeNum(codeNum) : list.PriorCodeNum(codeNum);
    };
    // The stocks are tried first, and the indexes only when the stocks answer -1.
    int found = marketOrder(StockList);
    if (found == -1)
        found = marketOrder(IndexList);
    return found == -1 ? QString() : QString::number(found);
}

QString TQuoteStore::GetNextCodeNum()
{
    return Neighbour(1);
}

QString TQuoteStore::GetPriorCodeNum()
{
    return Neighbour(-1);
}

void TQuoteStore::NextCodeNum()
{
    // One lock covers the search and the move, so no other thread can change the current security
    // between them. Both calls lock again inside. With no neighbour the selection stays and no
    // notice is sent.
    std::lock_guard lock(ModuleLock);
    if (const QString next = Neighbour(1); !next.isEmpty())
        SetCurCodeNum(next);
}

void TQuoteStore::PriorCodeNum()
{
    std::lock_guard lock(ModuleLock);
    if (const QString prior = Neighbour(-1); !prior.isEmpty())
        SetCurCodeNum(prior);
}

// Texts and streams -----------------------------------------------------------------------------

bool TQuoteStore::StrToStringList(const QString& text, QChar delimiter, QStringList& list)
{
    try {
        list = classlib::fromDelimitedText(text, delimiter);
        // Only one empty item is removed from the end: a, b and an empty item become a and b,
        // while a second empty item before it would stay. If the split throws, list keeps its
        // earlier content and the answer is false.
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<int> TQuoteStore::GetFreeStockNum(QIODevice& lines)
{
    std::vector<int> codeNums;
    QTextStream stream(&lines);
    QString line;
    // Every line gives one number, with 0 for a line that does not parse, so the third number
    // belongs to the third line. Reading starts where the device stands, and the device must
    // already be open.
    while (stream.readLineInto(&line))
        codeNums.push_back(ParseCodeNum(line).value_or(0));
    return codeNums;
}

}  // namespace QuoteStore
