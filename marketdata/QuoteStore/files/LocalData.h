#pragma once

#include "QuoteStore_export.h"

#include <QString>
#include <QStringList>

namespace QuoteStore {

// The tree of local data folders under the work data folder, and the
// process's current directory that later relative file names rely on.
class QUOTESTORE_EXPORT TLocalData {
public:
    // Takes the work data folder and makes it the current directory.
    TLocalData();

    // The work data folder, ending with a separator.
    const QString& WorkFolder() const { return FWorkFolder; }

    // Makes the application folder the current directory.
    static void ChangeDefaultPath();
    // Creates every missing folder of the tree; a folder that cannot be made is skipped.
    static void CheckPaths();
    // True when the folder exists or could be made with its missing parents.
    static bool CheckPath(const QString& folder);
    // The tree's folders, relative to the work data folder, in creation order.
    static const QStringList& LocalFolders();

private:
    QString FWorkFolder;
};

// The work data folder of SysWorkDataPath, ending with '/'; empty while unassigned.
QUOTESTORE_EXPORT QString WorkDataFolder();

}  // namespace QuoteStore
