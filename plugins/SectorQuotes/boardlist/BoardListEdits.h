#pragma once

// The changes both board editors make to the user's board list: a new board,
// a new name, a deleted board. Each is written to the list file at once and
// mirrored in the main menu's "我的股票" items.

#include "SectorQuotes/tabs/UserModules.h"

#include <QString>

namespace SectorQuotes {

class TMyStockServices;

class TBoardListEdits {
public:
    // The groups must outlive the edits.
    TBoardListEdits(QString listFile, TMyStockServices& groups);

    // Reads the list from the file and gives each listed board without a
    // group file an empty one.
    void GetDefineModuleList();
    // Writes the list; false when the file could not be saved.
    bool SaveDefineModuleListToFile() const;

    const TDefineModuleList& List() const { return list_; }

    // Appends a board whose name is also its group's name; its index.
    int AddBoard(const QString& name);
    // A new name for an entry; its group, and so its file, stay.
    void RenameBoard(int entry, const QString& name);
    // Deletes an entry's group file when present, and the entry.
    void DeleteBoard(int entry);

private:
    void RepairMissingGroups() const;

    QString listFile_;
    TMyStockServices& groups_;
    TDefineModuleList list_;
};

}  // namespace SectorQuotes
