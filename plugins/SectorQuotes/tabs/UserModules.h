#pragma once

// The user's own boards ("user modules"): the file "DefineModule_New.ini" of
// the work configuration folder. Section "DefineModuleList" holds one line a
// module, name=stock group, in menu order; the first key of section
// "L2NowPick" names the module that holds the level-2 picks.

#include <QString>

#include <vector>

namespace SectorQuotes {

struct TDefineModule {
    QString ModuleName;
    QString ShortName;  // the module's stock group

    friend bool operator==(const TDefineModule&, const TDefineModule&) = default;
};
using TDefineModuleList = std::vector<TDefineModule>;

// The file in the work configuration folder; empty while no folder is known.
QString UserModuleFile();

// The modules of a file in file order; none when it or the section is missing.
TDefineModuleList ReadDefineModuleList(const QString& file);
// Replaces the section with the modules in list order; false when the file
// could not be saved.
bool WriteDefineModuleList(const QString& file, const TDefineModuleList& modules);
// The stock group of the module named name; empty when there is none.
QString ModuleGroupOf(const QString& file, const QString& name);
// The first key of section "L2NowPick"; empty when there is none.
QString ReadL2PickModuleName(const QString& file);

}  // namespace SectorQuotes
