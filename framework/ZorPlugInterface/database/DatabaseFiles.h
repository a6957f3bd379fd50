#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"

#include <QString>

#include <memory>
#include <vector>

// The database files the terminal makes itself (parameter stores, the user
// database): made whole or not at all, and made anew when damaged.
namespace ZorPlugInterface {

struct TOpenedDatabase {
    std::shared_ptr<IZORDatabaseProc> proc;  // registered in the pools
    bool created = false;                    // the file was made by this call
};

// Opens fileName through the pools with sessionCount connections and applies
// the schema scripts. A missing file is made with the scripts under the
// temporary name "<fileName>.partial" in the same folder and then renamed, so
// that a process ended while making it never leaves a half-made file under
// the name; a making that fails removes the temporary file. A file that the
// engine finds damaged while no other engine holds it is kept as
// "<fileName>.damaged-<yyyyMMddhhmmss>", the debug log says so, and the file
// is made anew. Throws EDatabaseProcError when the file can be neither opened
// nor made (a damaged file then stays under its name), when another engine
// holds it or its temporary file, and when it does not open for any other
// reason (no permission, a lock conflict): such a file is left as it is.
ZORPLUGINTERFACE_EXPORT TOpenedDatabase OpenOrCreateDatabase(TZorDatabaseProcPools& pools, const QString& fileName,
                                                             int sessionCount,
                                                             const std::vector<TSchemaScript>& scripts);

}  // namespace ZorPlugInterface
