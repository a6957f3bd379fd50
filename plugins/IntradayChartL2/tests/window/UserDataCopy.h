#pragma once

// A copy of the template user database, the user-data service while it lives.
#include "TemplateDatabases.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class UserDataCopy {
public:
    // False when the copy could not be made.
    bool Open()
    {
        if (!folder_.isValid())
            return false;
        database_ = openTemplateCopy(pools_, TemplateDatabase::UserData, folder_.filePath(QStringLiteral("UserData.Suc2")), 2);
        if (database_)
            ZorPlugInterface::UserDataServices.set(database_);
        return database_ != nullptr;
    }
    ~UserDataCopy()
    {
        if (database_)
            ZorPlugInterface::UserDataServices.reset();
    }

private:
    QTemporaryDir folder_;
    ZorPlugInterface::TZorDatabaseProcPools pools_;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database_;
};

}  // namespace testsupport
