// Makes the template databases of the tests in the folder given:
//   MakeTemplateDatabases <folder>
// Each is created under a temporary name and renamed when complete.
//
// The templates are marked for asynchronous writes, which their copies keep:
// the engine then does not wait for the disk after every page it writes. The
// tests check what a database holds and how transactions meet, never that it
// survives a power cut, and each write would otherwise cost them milliseconds.
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/SchemaScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ibase.h>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <stdexcept>

using namespace ZorPlugInterface;
using testsupport::TemplateDatabase;

namespace {

void writeAsynchronously(const QString& fileName)
{
    const QByteArray path = QDir::toNativeSeparators(fileName).toUtf8();
    const QByteArray user = QByteArrayLiteral("SYSDBA");  // the owner; the embedded engine asks no password
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    if (isc_attach_database(status, 0, path.constData(), &handle, static_cast<short>(dpb.size()), dpb.constData()))
        throw std::runtime_error("cannot attach " + fileName.toStdString() + " to turn forced writes off");
    isc_detach_database(status, &handle);
}

void make(TemplateDatabase database, const QDir& folder)
{
    const QString fileName = folder.filePath(testsupport::templateFileName(database));
    const QString partial = fileName + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        TZorDatabaseProcPools pools;
        const auto proc = pools.CreateDatabaseProc(partial, 1);
        if (database == TemplateDatabase::UserData)
            ApplySchemaScripts(*proc, UserDatabaseScripts());
        else if (database == TemplateDatabase::ParamStore)
            ApplySchemaScripts(*proc, ParamStoreScripts());
    }
    writeAsynchronously(partial);
    QFile::remove(fileName);
    if (!QFile::rename(partial, fileName))
        throw std::runtime_error("cannot rename " + partial.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: MakeTemplateDatabases <folder>\n", stderr);
        return 2;
    }
    // The settings the tests see (theirs are in a fresh data root too), not the user's.
    const QTemporaryDir dataRoot;
    qputenv("ZOR_DATA_ROOT", dataRoot.path().toUtf8());
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        if (!folder.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot make " + folder.path().toStdString());
        for (TemplateDatabase database : {TemplateDatabase::Empty, TemplateDatabase::UserData, TemplateDatabase::ParamStore})
            make(database, folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MakeTemplateDatabases: %s\n", error.what());
        return 1;
    }
    return 0;
}
