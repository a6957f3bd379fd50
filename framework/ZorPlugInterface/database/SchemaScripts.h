#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QString>

#include <vector>

namespace ZorPlugInterface {

// One statement of a schema script. A statement that creates a table names
// it, and is skipped on a database that already has that table (databases
// made before the scripts existed).
struct TSchemaStatement {
    QString createsTable;
    QString sql;
};

// The scripts are numbered from 1 and applied in order; a database records
// the numbers it has in the table ZORSCHEMAVERSION.
//
// The engine makes a new table usable only once its transaction commits, so
// the rows a script puts into its own tables follow in a second transaction,
// which also records the number. These statements must leave the rows alone
// that are there already: a script interrupted between the two runs again.
struct TSchemaScript {
    int version = 0;
    std::vector<TSchemaStatement> statements;
    std::vector<QString> rows = {};
};

// The user database: the securities code table, the board tables and the
// data centre's local quote tables.
ZORPLUGINTERFACE_EXPORT const std::vector<TSchemaScript>& UserDatabaseScripts();
// A parameter store file: the table ParamManage.
ZORPLUGINTERFACE_EXPORT const std::vector<TSchemaScript>& ParamStoreScripts();

// The highest script number applied to the database, 0 for none.
ZORPLUGINTERFACE_EXPORT int SchemaVersion(IZORDatabaseProc& proc);
// Applies the scripts above the database's version, each script with its
// number in one transaction, so that a script is applied whole or not at all.
// Throws EDatabaseProcError at the first statement that fails.
ZORPLUGINTERFACE_EXPORT void ApplySchemaScripts(IZORDatabaseProc& proc, const std::vector<TSchemaScript>& scripts);

}  // namespace ZorPlugInterface
