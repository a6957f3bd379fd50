#pragma once

#include "ZorPlugInterface_export.h"

#include "palettehub/ParamServices.h"

#include <memory>

namespace ZorPlugInterface {

class IZORDatabaseProc;

// A parameter store that keeps its table in a local database file (extension
// ".Suc2", any letter case) instead of a dataset file; other names are
// handled as by TParamServices. A new database store imports the old ".Suc"
// file of the same name once. The database is reached through the pools
// (ZorDatabaseProcPools), which must exist; a store file is made and, when
// damaged, made anew as OpenOrCreateDatabase does. Other database errors
// reach the caller.
class ZORPLUGINTERFACE_EXPORT TParamService2s : public palettehub::TParamServices {
public:
    explicit TParamService2s(const QString& fileName);

    // Writes the changes made since the last save to the database. False
    // when the database refused any (a text longer than its column, say):
    // the reason goes to the debug log, and the refused changes stay to be
    // written by the next save.
    bool inSaveToFile() override;
    void SetFileName(const QString& fileName) override;
    // Copies every record of a dataset file into the store and saves.
    void LoadFromSucFile(const QString& fileName);

private:
    bool IsDatabaseStore() const;
    void StartNewStore();
    void LoadTable();
    bool SaveChanges(QString* error);

    std::shared_ptr<IZORDatabaseProc> FDatabaseProc;
};

}  // namespace ZorPlugInterface
