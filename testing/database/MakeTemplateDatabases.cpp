// Makes the template databases of the tests in the folder given:
//   MakeTemplateDatabases <folder>
// Each is created under a temporary name and renamed when complete.
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/SchemaScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <stdexcept>

using namespace ZorPlugInterface;
using testsupport::TemplateDatabase;

namespace {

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
