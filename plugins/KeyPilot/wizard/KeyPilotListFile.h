#pragma once

#include "classlib/ClientDataSet.h"

#include <QString>

namespace KeyPilot {

// The key-process list "ZorKeyPilotList.Suc4": the typed commands the wizard
// offers besides the securities. The user's copy under the data root is read
// first, else the one shipped beside the program; it is written under the
// data root, since the program folder may be read-only.
class TKeyPilotListFile {
public:
    static const QString kFileName;

    TKeyPilotListFile(QString programFolder, QString dataFolder);

    // An empty list with the file's fields and its index CodeIdx on "CodeType;CodeNum".
    static classlib::ClientDataSet EmptyList();

    bool Exists() const;
    // Writes an empty list when no copy exists; false when that fails.
    bool CreateWhenMissing() const;
    // False when no copy exists, or the copy cannot be read, or it or the table it
    // inflates to is larger than 4 MB.
    bool Load(classlib::ClientDataSet& list) const;
    bool Save(const classlib::ClientDataSet& list) const;

private:
    QString readPath() const;
    QString writePath() const;

    QString programFolder_;
    QString dataFolder_;
};

}  // namespace KeyPilot
