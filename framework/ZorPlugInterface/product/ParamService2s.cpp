/*
 * Keeps parameters in a database when the file name ends in ".Suc2" and leaves other names to the
 * base class. Opening a database store reads the whole parameter table into FData, whose change
 * log then collects edits until inSaveToFile sends them back through SaveChanges. A newly created
 * database is first filled from an old store of the same name, if there is one, and those rows
 * reach the database through the same log and save.
 */
#include "ZorPlugInterface/product/ParamService2s.h"

#include "ZorPlugInterface/database/DatabaseFiles.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Paths.h"

#include <QFileInfo>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {
namespace {

const QString selectAll = QStringLiteral("Select * From ParamManage");
const QString nameIndex = QStringLiteral("ParamNameIndex");
constexpr int sessionCount = 2;

TZorDatabaseProcPools& pools()
{
    const auto registry = ZorDatabaseProcPools.get();
    if (!registry)
        throw std::runtime_error("The database pools do not exist");
    return *registry;
}

bool isFile(const QString& fileName)
{
    return QFileInfo(classlib::localPath(fileName)).isFile();
}

// The old store beside a database store: the same name with the extension ".Suc".
QString oldStoreName(const QString& fileName)
{
    // The caller passes a name ending in ".Suc2" in any letter case; five characters are cut, so
    // "Param.SUC2" gives "Param.Suc".
    return fileName.chopped(QStringLiteral(".Suc2").size()) + QStringLiteral(".Suc");
}

}  // namespace

TParamService2s::TParamService2s(const QString& fileName)
{
    TParamService2s::SetFileName(fileName);
}

bool TParamService2s::IsDatabaseStore() const
{
    return FFileName.endsWith(QStringLiteral(".Suc2"), Qt::CaseInsensitive);
}

void TParamService2s::SetFileName(const QString& fileName)
{
    if (!fileName.endsWith(QStringLiteral(".Suc2"), Qt::CaseInsensitive)) {
        // Drops the connection of a database store opened earlier, since the base class works on
        // the plain file.
        FDatabaseProc.reset();
        TParamServices::SetFileName(fileName);
        return;
    }
    // Set before the steps below, because LoadTable's error text and StartNewStore's search for
    // the old store both read it.
    FFileName = fileName;
    const TOpenedDatabase store =
        OpenOrCreateDatabase(pools(), classlib::localPath(fileName), sessionCount, ParamStoreScripts());
    FDatabaseProc = store.proc;
    // Must come before StartNewStore, which appends to the loaded table, and before SetIndex,
    // which selects an index added here.
    LoadTable();
    if (store.created)
        StartNewStore();
    SetIndex(nameIndex);
}

void TParamService2s::StartNewStore()
{
    FData.addIndex({QStringLiteral("ParamIDIndex"),
                    {QStringLiteral("ParamSection"), QStringLiteral("ParamName"), QStringLiteral("ParamID")}});
    // A new database has no parameters yet, so numbering begins at 1.
    FNextID = 1;
    const QString oldStore = oldStoreName(FFileName);
    if (isFile(oldStore))
        LoadFromSucFile(oldStore);
}

// The change log stays on: it is what a save writes to the database.
void TParamService2s::LoadTable()
{
    const QByteArray packet = FDatabaseProc->GetSQLData(selectAll);
    // Even a table without rows is expected to give a packet with its fields, so an empty one
    // counts as a failed read.
    if (packet.isEmpty())
        throw std::runtime_error("The parameters could not be read from " + FFileName.toStdString());
    FData.loadFromPacket(packet);
    FData.addIndex({nameIndex, {QStringLiteral("ParamSection"), QStringLiteral("ParamName")}});
    // Switched on after loading, so that only later edits are logged and not the rows just read.
    FData.setLogChanges(true);
}

bool TParamService2s::inSaveToFile()
{
    if (!IsDatabaseStore())
        return TParamServices::inSaveToFile();
    const std::lock_guard lock(FLock);
    QString error;
    if (SaveChanges(&error))
        return true;
    WriteDebug(FFileName + QStringLiteral(": ") + error);
    return false;
}

// Each change goes in on its own, so that the database's answer to each is
// known: those it takes are merged, those it refuses stay logged for the next
// save. All of them share one transaction.
bool TParamService2s::SaveChanges(QString* error)
{
    const classlib::DataSetDelta delta = FData.delta();
    if (delta.changes.empty())
        return true;
    // Positions in delta.changes that the database took; with three changes and the second refused
    // it holds 0 and 2.
    std::vector<int> saved;
    try {
        const auto connection = FDatabaseProc->GetFreeDataProc();
        connection->StartTran();
        try {
            for (std::size_t i = 0; i < delta.changes.size(); ++i) {
                int refused = 0;
                // Sends a delta holding just this change, so the refused count can only concern
                // change i.
                connection->InSaveSQLData(selectAll, {delta.fields, {delta.changes[i]}}, refused);
                if (refused == 0)
                    saved.push_back(static_cast<int>(i));
            }
            connection->CommitTran();
        } catch (...) {
            // Undoes the changes already sent; the rethrow then skips the merge, so all of them
            // stay logged.
            connection->RollbackTran();
            throw;
        }
    } catch (const std::exception& failure) {
        if (error)
            *error = QStringLiteral("the parameter changes were not saved: ") + QString::fromUtf8(failure.what());
        return false;
    }
    // Merged only after the commit succeeded; merging earlier would lose the changes from the log
    // if the transaction failed.
    FData.mergeChanges(saved);
    // In the example of three changes with one refused this is 1, and the save reports false
    // although two were stored.
    const auto refused = delta.changes.size() - saved.size();
    if (refused > 0 && error)
        *error = QStringLiteral("the database refused %1 of %2 parameter changes; they are kept for the next save")
                     .arg(refused)
                     .arg(delta.changes.size());
    return refused == 0;
}

void TParamService2s::LoadFromSucFile(const QString& fileName)
{
    classlib::ClientDataSet old;
    old.loadFromFile(classlib::localPath(fileName));
    for (old.first(); !old.eof(); old.next()) {
        FData.append();
        try {
            for (const classlib::FieldDef& field : old.fieldDefs()) {
                // Fields are matched by name, so a field of the old store that the new table lacks
                // is left out.
                if (FData.fieldIndex(field.name) >= 0)
                    FData.fieldByName(field.name).setValue(old.fieldByName(field.name).value());
            }
            FData.post();
        } catch (...) {
            // Discards the half-filled row before the error goes on to the caller; rows posted
            // earlier remain in FData.
            FData.cancel();
            throw;
        }
    }
    // The posted rows are in the change log, so this save writes them to the database as
    // insertions.
    inSaveToFile();
}

}  // namespace ZorPlugInterface
