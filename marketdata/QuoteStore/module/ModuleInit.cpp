// The rebuild of the quote objects and the day's tables from the local store.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/module/detail/LocalQueries.h"
#include "QuoteStore/rankings/detail/RankingFeed.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/TimeUtil.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace QuoteStore {
namespace {

using ZorPlugInterface::WriteDebug;

// Gives an empty string while the work data path service is not there. An empty name is no file
// for QFileInfo, so callers treat it just as they treat a missing file.
QString WorkFile(const QString& relative)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? classlib::localPath(paths->GetSysWorkDataPath() + relative) : QString();
}

// A data-packet file of the work data folder, on its first row; throws when
// it is missing or does not load.
classlib::ClientDataSet LoadWorkTable(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw classlib::DataSetError(QStringLiteral("the file %1 does not exist").arg(fileName).toStdString());
    classlib::ClientDataSet table;
    table.loadFromFile(fileName);
    table.first();
    return table;
}

// The left join in InitData yields nulls for a security without a data row; they load as 0 here.
float FloatOrZero(const classlib::Field& field)
{
    return field.isNull() ? 0.0F : static_cast<float>(field.asFloat());
}

}  // namespace

void TQuoteStore::Init()
{
    // The mutex is recursive, so steps that lock it again on this thread, such as InitData and
    // InitDataArray, do not block.
    std::lock_guard lock(ModuleLock);
    // The lists must be emptied before InitData: AddSecurity refuses a code number that is already
    // listed, so an old object would stay in place with its old figures.
    StockList.Clear();
    IndexList.Clear();
    rankingFeed_->ClearIndustrySortItems();
    InitDate();
    InitData();
    InitMemData();
    InitIndexShape();
    InitStockShape();
    InitStockShapeSearchData();
    InitDataArray();
    InputStockRelaData();
    InitRedGreenCondition();
    // The new quote objects carry neither ex-rights events nor account data yet, so both flags
    // fall with the old objects.
    QGLoaded = false;
    AccountLoaded = false;
}

// Init comes first because the files asked for afterwards are loaded into the quote objects it
// creates. Its hold on ModuleLock ends before the two requests start.
void TQuoteStore::ReInitData()
{
    Init();
    InitIndexMinData();
    DownQgAndAccountFile();
}

void TQuoteStore::InitDate()
{
    const auto row = SelectRows(QStringLiteral("Select * from CodeInfoTable"));
    if (!row)
        return;
    SetRecDate(row->fieldByName(QStringLiteral("RecDate")).asInteger());
    SetRecTime(row->fieldByName(QStringLiteral("RecTime")).asInteger());
    SetLastRecDate(row->fieldByName(QStringLiteral("LastRecDate")).asInteger());
    WriteDebug(QStringLiteral("InitDate") + QString::number(GetRecDate()));
}

// Locks for itself because it can also be called outside Init.
void TQuoteStore::InitData()
{
    std::lock_guard lock(ModuleLock);
    // The left join keeps securities that have no data row. The cast sorts codes as numbers: 9
    // comes before 10, whereas as text "10" would come before "9".
    auto rows = SelectRows(QStringLiteral(
        "Select a.MarketType,a.CodeNum,a.CodeCNum,a.CodeName,b.PrevClose,b.Last5AV,b.Circulation "
        "From SECURITIESCODETABLE as a Left Join SECURITIESDATATABLE as b "
        "On a.MarketType = b.MarketType and a.CodeNum = b.CodeNum  order by MarketType, cast(a.CodeNum as Integer)"));
    WriteDebug(QStringLiteral("初始化数据，共有股票 %1条").arg(rows ? rows->recordCount() : 0));
    if (rows) {
        // Column positions are looked up once, so the loop does not search by name for every row.
        const int marketType = rows->fieldIndex(QStringLiteral("MarketType"));
        const int codeNum = rows->fieldIndex(QStringLiteral("CodeNum"));
        const int codeCNum = rows->fieldIndex(QStringLiteral("CodeCNum"));
        const int codeName = rows->fieldIndex(QStringLiteral("CodeName"));
        const int prevClose = rows->fieldIndex(QStringLiteral("PrevClose"));
        const int last5AV = rows->fieldIndex(QStringLiteral("Last5AV"));
        const int circulation = rows->fieldIndex(QStringLiteral("Circulation"));
        // The result of AddSecurity is ignored: a row with code number 0 makes no object, and of
        // rows repeating a code number in the same list the first one counts.
        for (rows->first(); !rows->eof(); rows->next())
            AddSecurity(rows->field(marketType).asInteger(), rows->field(codeNum).asInteger(),
                        rows->field(codeCNum).asString(), rows->field(codeName).asString(),
                        FloatOrZero(rows->field(prevClose)), FloatOrZero(rows->field(last5AV)),
                        FloatOrZero(rows->field(circulation)));
        // The result is handed over whole, including rows that got no quote object.
        SetCodeTable(*rows);
    }
    // A security the user had already chosen survives the rebuild; the default is set just when
    // there is none.
    if (current_.CodeNum() == 0)
        SetCurCodeNum(QStringLiteral("000001"));
}

void TQuoteStore::InitDataArray()
{
    const QString fileName = WorkFile(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
    // Tested before LoadWorkTable, which would throw for a missing file and so lead to the catch
    // below, where the days are emptied instead of kept.
    if (!QFileInfo(fileName).isFile())
        return;
    auto days = std::make_shared<std::vector<std::int32_t>>();
    try {
        classlib::ClientDataSet table = LoadWorkTable(fileName);
        const int field = table.fieldIndex(QStringLiteral("TradingDay"));
        days->reserve(static_cast<std::size_t>(table.recordCount()));
        for (; !table.eof(); table.next()) {
            const QDate day = ZorShare100::StrToDateEx(table.field(field).asString());
            // Packs the date into one number: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
            // 20240305.
            days->push_back(day.year() * 10000 + day.month() * 100 + day.day());
        }
    } catch (const std::exception&) {
        // Drops the days read before the failure, so that a partial calendar is not published.
        days->clear();
        WriteDebug(QStringLiteral("QuoteStore.bpl->Error Load:") + fileName);
    }
    std::lock_guard lock(ModuleLock);
    // Replaces the pointer, not the contents: a caller still holding the vector from TradingDays
    // goes on reading its unchanged older list without a lock.
    tradingDays_ = std::move(days);
}

std::shared_ptr<const std::vector<std::int32_t>> TQuoteStore::TradingDays() const
{
    std::lock_guard lock(ModuleLock);
    return tradingDays_;
}

void TQuoteStore::InitRedGreenCondition()
{
    QHash<QString, QString> names;
    try {
        classlib::ClientDataSet table = LoadWorkTable(WorkFile(QStringLiteral("KTLV/SSJY/CFYZ.dat")));
        const classlib::Field condition = table.fieldByName(QStringLiteral("CONDITION"));
        const classlib::Field name = table.fieldByName(QStringLiteral("CONDITIONNAME"));
        // Keys are stored in upper case to match the look-up in GetRedGreenCondition. When a
        // condition occurs twice, the later row's name replaces the earlier one.
        for (; !table.eof(); table.next())
            names.insert(table.field(condition.index()).asString().toUpper(), table.field(name.index()).asString());
    } catch (const std::exception& error) {
        // Without the table the markers show no condition names; the rest of
        // the initialisation goes on.
        names.clear();
        ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                             QStringLiteral("InitRedGreenCondition"), QString::fromUtf8(error.what()));
    }
    // Also reached after a failure, so names from an earlier initialisation do not outlive a table
    // that no longer loads.
    std::lock_guard lock(ModuleLock);
    redGreenConditions_ = std::move(names);
}

QString TQuoteStore::GetRedGreenCondition(const QString& condition) const
{
    std::lock_guard lock(ModuleLock);
    return redGreenConditions_.value(condition.toUpper());
}

// Queries the local store on each call, so it can differ from GetRecDate, which holds the value
// set earlier.
int TQuoteStore::GetLastInitDate() const
{
    return SelectInteger(QStringLiteral("Select  RECDATE  from CODEINFOTABLE"));
}

}  // namespace QuoteStore
