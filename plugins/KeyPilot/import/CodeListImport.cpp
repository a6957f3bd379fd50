/*
 * Merges a downloaded code list into the local code table by comparing it with the stored rows and
 * writing only the difference. RegisterCodeListFile chooses one of two paths by file name. Each
 * reads the file into memory, then, inside InTransaction, loads a TCodeTableMerge, puts and marks
 * the listed codes, deletes the leftovers and passes the merge to SaveDetailToDB. Marking must
 * come before the deletion, because a stored code not yet marked counts as gone.
 * RegisterStockRelaFile shares no merge code with this; it sets rules and passes the work on.
 */
#include "KeyPilot/import/CodeListImport.h"

#include "KeyPilot/import/CodeListFile.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/StockRelaMerge.h"
#include "ZorPlugInterface/database/TableRows.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ZorShare100/PinYin.h"

#include "classlib/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace KeyPilot {
namespace {

using classlib::FieldType;
using ZorPlugInterface::TTableRows;

// The progress lines of a test-mode run, on the login window's label.
void ShowProgress(const QString& text)
{
    const auto& app = ZorPlugInterface::FZorAppSrv();
    if (!app || !app->IsTestApp())
        return;
    if (const auto drive = ZorPlugInterface::ZorLoginPlugDrive.get())
        drive->DisplayLabel(text);
}

// Without a debug service the text is dropped, and callers carry on in either case.
void LogError(const QString& context, const QString& text)
{
    if (const auto debug = ZorPlugInterface::DebugServers.get())
        debug->WriteErrorInfo(context, text);
}

// Positions in the field list of CodeRows. Stored rows are read by index, so both must change
// together.
constexpr int CodeNumColumn = 0;
constexpr int MarketTypeColumn = 1;
constexpr int DisplayCodeColumn = 2;

TTableRows CodeRows()
{
    return TTableRows(QStringLiteral("SECURITIESCODETABLE"),
                      {{QStringLiteral("CODENUM"), FieldType::Integer},
                       {QStringLiteral("MARKETTYPE"), FieldType::Integer},
                       {QStringLiteral("CODECNUM"), FieldType::String},
                       {QStringLiteral("CODENAME"), FieldType::String},
                       {QStringLiteral("CODEPINYIN"), FieldType::String},
                       {QStringLiteral("CODETYPE"), FieldType::Integer}},
                      1);
}

// One import's view of the code table: the stored rows of its markets, the
// rows it wants, and the stored codes it has not met yet.
class TCodeTableMerge {
public:
    TCodeTableMerge(ZorPlugInterface::IDatabaseStatements& db, const QString& condition)
    {
        // The condition limits what can be deleted: a row it leaves out never becomes a leftover.
        // wanted_ starts as a copy, so a stored row nobody touches shows up as no change.
        stored_.Load(db, condition);
        wanted_ = stored_;
        stored_.ForEach([this](const QVariantList& row) { leftover_.insert(row[CodeNumColumn].toInt()); });
    }

    // The stored market type of a code; nothing when the code is not stored.
    std::optional<int> StoredMarket(int codeNum) const
    {
        // Looks at the stored rows only; a code put earlier in the same import still counts as not
        // stored.
        const QVariantList* row = stored_.Find({codeNum});
        return row ? std::optional(row->at(MarketTypeColumn).toInt()) : std::nullopt;
    }
    // Writes a code's row; a stored row keeps its display code.
    void Put(int codeNum, int marketType, const QString& codeCNum, const QString& name, int codeType)
    {
        const QVariantList* row = stored_.Find({codeNum});
        wanted_.Put({codeNum, marketType, row ? row->at(DisplayCodeColumn).toString() : codeCNum, name,
                     ZorShare100::GetPinyin(name), codeType});
    }
    // Removing an absent code does nothing, so new and repeated codes may be passed too.
    void Met(int codeNum) { leftover_.remove(codeNum); }
    // Deletes the stored codes not met, apart from those keep holds.
    void DeleteLeftover(const std::function<bool(int marketType)>& keep = {})
    {
        // Each leftover code came from stored_, which does not change after construction, so
        // StoredMarket has a value for it.
        for (int codeNum : std::as_const(leftover_)) {
            if (!keep || !keep(*StoredMarket(codeNum)))
                wanted_.Remove({codeNum});
        }
    }
    classlib::DataSetDelta Changes() const { return wanted_.ChangesFrom(stored_); }

private:
    TTableRows stored_ = CodeRows();
    TTableRows wanted_ = CodeRows();
    QSet<int> leftover_;
};

void ShowRow(int codeNum, const QString& name, double prevClose)
{
    ShowProgress(QStringLiteral("正在登帐，代码编号：") + QString::number(codeNum) + QStringLiteral("  代码名称：") +
                 name + QStringLiteral("  昨收：") + QString::number(prevClose, 'f', 2));
}

// Runs work in one transaction of a free connection of the user database.
// The transaction is committed even when rows were refused.
void InTransaction(const std::function<void(ZorPlugInterface::IBaseDatabaseProc&)>& work)
{
    const auto database = ZorPlugInterface::UserDataServices.get();
    // A missing service and a missing free connection both end in the exception below, which
    // RegisterCodeListFile logs.
    const auto session = database ? database->GetFreeDataProc() : nullptr;
    if (!session)
        throw std::runtime_error("no free connection to the user database");
    try {
        session->StartTran();
        work(*session);
        session->CommitTran();
    } catch (...) {
        session->RollbackTran();
        throw;
    }
}

// Applies the merge's changes, and for the stock list the list's dates; a
// list that changes nothing leaves the date row as it was.
void SaveDetailToDB(ZorPlugInterface::IDatabaseStatements& db, const QString& fileName, const TCodeTableMerge& merge,
                    const TCodeListFile* stockList)
{
    const classlib::DataSetDelta changes = merge.Changes();
    if (changes.changes.empty())
        return;
    if (stockList) {
        // The old date row goes first, so the table holds one row afterwards. Both statements
        // belong to the caller's transaction and are undone with it.
        db.InExecSQL(QStringLiteral("Delete From CodeInfoTable"));
        db.InExecSQL(QStringLiteral("Insert Into CodeInfoTable(RecDate,RECTIME,LastRecDate) Values(?,?,?)"),
                     {stockList->recDate, stockList->recTime, stockList->lastRecDate});
    }
    int refused = 0;
    // The condition 1 = 0 matches nothing, so the select names the table and its columns without
    // fetching rows.
    db.InSaveSQLData(QStringLiteral("select * from SECURITIESCODETABLE where 1 = 0"), changes, refused);
    // Refused rows are reported but throw nothing, so the rows that were accepted are still
    // committed.
    if (refused > 0) {
        LogError(QStringLiteral("KeyPilot.bpl->SaveDetailToDB"),
                 QStringLiteral("%1 rows not saved: ").arg(refused) + fileName);
        ShowProgress(QStringLiteral("保存登帐失败！文件：") + fileName);
    }
}

std::optional<QByteArray> ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file)) {
        ShowProgress(QStringLiteral("登帐失败，文件不存在：") + fileName);
        return std::nullopt;
    }
    // Read one byte past the limit: a file that grew after it was opened is refused too.
    QByteArray bytes = file.read(LargestCodeListFile + 1);
    // The limit is 33554432 bytes: a file of exactly that size passes, while one byte more fills
    // the longer read and is refused.
    if (bytes.size() > LargestCodeListFile) {
        LogError(QStringLiteral("KeyPilot.bpl->RegisterCodeListFile"), QStringLiteral("file too large: ") + fileName);
        return std::nullopt;
    }
    return bytes;
}

void SetListDates(const TCodeListFile& list)
{
    if (const auto codes = ZorPlugInterface::CodeNumServices.get()) {
        codes->SetRecDate(list.recDate);
        codes->SetRecTime(list.recTime);
        codes->SetLastRecDate(list.lastRecDate);
    }
}

void InRegisterCodeListFile(const QString& fileName, bool stock)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName);
    if (!bytes)
        return;
    const std::optional<TCodeListFile> list = ReadCodeListFile(*bytes);
    if (!list)
        return;
    if (stock) {
        // The dates reach the code service before the transaction starts, so they stay set even
        // when the merge fails or changes nothing.
        SetListDates(*list);
        ShowProgress(QStringLiteral("当前日期：") + QString::number(list->recDate) + QStringLiteral(" 当前时间：") +
                     QString::number(list->recTime) + QStringLiteral(" 上一日期：") +
                     QString::number(list->lastRecDate));
    }
    InTransaction([&](ZorPlugInterface::IBaseDatabaseProc& db) {
        // Each record list loads only its own markets, so the stock list cannot delete A+H rows,
        // nor the A+H list mainland ones.
        TCodeTableMerge merge(db, stock ? QStringLiteral("MARKETTYPE < 30") : QStringLiteral("MARKETTYPE = 30"));
        for (const TCodeListRecord& record : list->records) {
            // Key and DisplayCode depend on the market: A+H code 700 is stored under 3000700 and
            // shown as HK00700. The code type is 1 for all records of these lists.
            merge.Put(record.Key(), record.marketType, record.DisplayCode(), record.name, 1);
            merge.Met(record.Key());
            ShowRow(record.Key(), record.name, record.prevClose);
        }
        // In a partial list a missing code may just be cut off, so its stored row has to stay.
        if (list->whole)
            merge.DeleteLeftover();
        else
            LogError(QStringLiteral("KeyPilot.bpl->RegisterCodeListFile"),
                     QStringLiteral("not a whole list, nothing deleted: ") + fileName);
        SaveDetailToDB(db, fileName, merge, stock ? &*list : nullptr);
    });
    ShowProgress(QStringLiteral("登帐完成：") + fileName);
}

void InRegisterMultMarketCodeList(const QString& fileName)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName);
    if (!bytes)
        return;
    const std::vector<TMultMarketRow> rows = ReadMultMarketFile(*bytes);
    // Going on with no rows would leave each stored code unmet and delete all but the A+H rows.
    if (rows.empty())
        return;
    InTransaction([&](ZorPlugInterface::IBaseDatabaseProc& db) {
        // The A+H rows of market 30 are loaded as well, so that StoredMarket can recognise them
        // and keep them from being overwritten.
        TCodeTableMerge merge(db, QStringLiteral("MARKETTYPE >= 30"));
        for (const TMultMarketRow& row : rows) {
            bool isNumber = false;
            const int codeNum = row.codeNum.toInt(&isNumber);
            // A skipped row is not marked as met, so its stored code is treated like one missing
            // from the list.
            if (row.codeName.isEmpty() || !isNumber)
                continue;
            const std::optional<int> storedMarket = merge.StoredMarket(codeNum);
            // The A+H rows come from their own list only.
            const bool write = storedMarket ? *storedMarket != AHMarketType : row.marketType > AHMarketType;
            // For a new code, market 31 is written and 30 is not. A stored code is judged by its
            // stored market alone, whatever the list says.
            if (write) {
                merge.Put(codeNum, row.marketType, row.codeCNum, row.codeName, row.codeType);
                ShowRow(codeNum, row.codeName, row.prevClose);
            }
            // Also marks codes that were present but not written.
            merge.Met(codeNum);
        }
        merge.DeleteLeftover([](int marketType) { return marketType == AHMarketType; });
        SaveDetailToDB(db, fileName, merge, nullptr);
    });
    ShowProgress(QStringLiteral("登帐完成：") + fileName);
}

}  // namespace

void RegisterCodeListFile(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const auto is = [&](const char* listName) {
        return name.compare(QLatin1String(listName), Qt::CaseInsensitive) == 0;
    };
    // The comparison ignores case, so seculist.dat is accepted as well.
    if (!is("SecuList.Dat") && !is("CodeList.Dat") && !is("DSCCodeList.Dat"))
        return;
    ShowProgress(QStringLiteral("开始登帐：") + fileName);
    try {
        if (is("DSCCodeList.Dat"))
            InRegisterMultMarketCodeList(fileName);
        else
            InRegisterCodeListFile(fileName, is("SecuList.Dat"));
    } catch (const std::exception& error) {
        LogError(QStringLiteral("KeyPilot.bpl->RegisterCodeListFile"), QString::fromUtf8(error.what()));
    }
}

void RegisterStockRelaFile(const QString& fileName)
{
    ZorPlugInterface::TStockRelaRules rules;
    rules.deleteMissing = false;
    rules.refuseEmpty = false;
    rules.updateBareRows = true;
    const auto params = ZorPlugInterface::ParamServices.get();
    // Read once per call; without a parameter service the Hong Kong codes stay as they are.
    rules.updateHCode = params && params->GetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h")) == u"1";
    const auto codeNumOf = [](const QString& code) {
        const auto codes = ZorPlugInterface::CodeNumServices.get();
        // Without a code service the code is passed on unconverted.
        return codes ? codes->ChangeCodeCNumToCodeNum(code) : code;
    };
    try {
        ZorPlugInterface::InRegisterStockRelaFile(fileName, codeNumOf, rules);
    } catch (const std::exception& error) {
        LogError(QStringLiteral("KeyPilot.bpl->RegisterStockRelaFile"), QString::fromUtf8(error.what()));
    }
}

}  // namespace KeyPilot
