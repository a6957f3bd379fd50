#include "ZorPlugInterface/product/ParamService2s.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Paths.h"

#include <QFileInfo>

#include <stdexcept>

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
        FDatabaseProc.reset();
        TParamServices::SetFileName(fileName);
        return;
    }
    FFileName = fileName;
    if (isFile(fileName))
        OpenDatabaseStore();
    else
        CreateDatabaseStore();
    SetIndex(nameIndex);
}

void TParamService2s::OpenDatabaseStore()
{
    FDatabaseProc = pools().GetDatabaseProc(classlib::localPath(FFileName), sessionCount);
    ApplySchemaScripts(*FDatabaseProc, ParamStoreScripts());
    LoadTable();
}

void TParamService2s::CreateDatabaseStore()
{
    FDatabaseProc = pools().CreateDatabaseProc(classlib::localPath(FFileName), sessionCount);
    ApplySchemaScripts(*FDatabaseProc, ParamStoreScripts());
    LoadTable();
    FData.addIndex({QStringLiteral("ParamIDIndex"),
                    {QStringLiteral("ParamSection"), QStringLiteral("ParamName"), QStringLiteral("ParamID")}});
    FNextID = 1;
    const QString oldStore = oldStoreName(FFileName);
    if (isFile(oldStore))
        LoadFromSucFile(oldStore);
}

// The change log stays on: it is what a save writes to the database.
void TParamService2s::LoadTable()
{
    const QByteArray packet = FDatabaseProc->GetSQLData(selectAll);
    if (packet.isEmpty())
        throw std::runtime_error("The parameters could not be read from " + FFileName.toStdString());
    FData.loadFromPacket(packet);
    FData.addIndex({nameIndex, {QStringLiteral("ParamSection"), QStringLiteral("ParamName")}});
    FData.setLogChanges(true);
}

bool TParamService2s::inSaveToFile()
{
    if (!IsDatabaseStore())
        return TParamServices::inSaveToFile();
    if (FData.changeCount() == 0)
        return true;
    int errorCount = 0;
    FDatabaseProc->SaveSQLData(selectAll, FData.delta(), errorCount);
    if (errorCount > 0)
        WriteDebug(QStringLiteral("%1: %2 parameter changes were not saved").arg(FFileName).arg(errorCount));
    FData.mergeChangeLog();
    return true;
}

void TParamService2s::LoadFromSucFile(const QString& fileName)
{
    classlib::ClientDataSet old;
    old.loadFromFile(classlib::localPath(fileName));
    for (old.first(); !old.eof(); old.next()) {
        FData.append();
        try {
            for (const classlib::FieldDef& field : old.fieldDefs()) {
                if (FData.fieldIndex(field.name) >= 0)
                    FData.fieldByName(field.name).setValue(old.fieldByName(field.name).value());
            }
            FData.post();
        } catch (...) {
            FData.cancel();
            throw;
        }
    }
    inSaveToFile();
}

}  // namespace ZorPlugInterface
