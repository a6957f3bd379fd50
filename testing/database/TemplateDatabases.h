#pragma once

// Databases made once per build, which tests copy instead of creating their
// own: the engine takes a good part of a second to create a database, a copy
// takes next to nothing, and every test still gets a database of its own.
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QString>

#include <memory>

namespace testsupport {

enum class TemplateDatabase {
    Empty,       // no tables
    UserData,    // the user database's schema
    ParamStore,  // a parameter store's schema
};

// The template's file name inside the template folder.
inline QString templateFileName(TemplateDatabase database)
{
    switch (database) {
    case TemplateDatabase::Empty:
        return QStringLiteral("Empty.Suc2");
    case TemplateDatabase::UserData:
        return QStringLiteral("UserData.Suc2");
    case TemplateDatabase::ParamStore:
        return QStringLiteral("ParamStore.Suc2");
    }
    return {};
}

// Copies the template to fileName, making its folder; fails the test when it cannot.
void copyTemplateDatabase(TemplateDatabase database, const QString& fileName);

// A copy of the template at fileName, registered in pools with sessionCount connections.
std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> openTemplateCopy(ZorPlugInterface::TZorDatabaseProcPools& pools,
                                                                     TemplateDatabase database,
                                                                     const QString& fileName, int sessionCount);

}  // namespace testsupport
