#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit/techparam/TechParamData.h"
#include "GraphKit_export.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

namespace ZorPlugInterface {
class IZORDatabaseProc;
}

namespace GraphKit {

// Which lines an indicator's value range covers: every line when negative,
// lines 1 to the last when positive, line 0 alone when 0. The K-line graph sets
// it to -1 when it starts drawing its indicator area.
extern GRAPHKIT_EXPORT std::int32_t GDDEXYZStep;

// The parameters of every indicator and average group: the system set
// (factory defaults) and the user set, both loaded from the user database.
// Readers and writers in memory work on the user set; the database changes
// only through SaveParamSetToDB.
//
// The user set's order means something to its callers: entries 0 to 4 are the
// price average groups "MA1" to "MA5", entry 5 "VOLMA", the indicators follow.
// Names compare case-sensitively.
class GRAPHKIT_EXPORT TTechParam : public ITechParamSource {
public:
    // Loads the system set, then the user set; throws EDatabaseProcError.
    explicit TTechParam(std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database);

    // The index of the first entry named name, -1 for none.
    static int LookUp(const QString& name, const TTechParamSet& set);

    // A copy of the user entry; an unknown name gives an empty entry.
    TTechParamData GetParamData(const QString& name) const override;
    // Replaces the items and CoorAttr of the user entry (not its names); an
    // unknown name is ignored. Nothing is written to the database.
    void SetParamData(const QString& name, const TTechParamData& data);
    // A copy of the system entry; an unknown name gives an empty entry.
    TTechParamData GetDefaultParamData(const QString& name) const;

    QStringList GetParamList() const;
    // The entries from "VOLMA" on.
    QStringList GetTechList() const;
    QStringList GetTechFullNameList() const;
    // The indicators cycle from the first indicator (entry 6) to the last.
    QString GetNextTech(const QString& name) const override;
    QString GetPrevTech(const QString& name) const override;
    // A copy of the user set.
    TTechParamSet GetParamSet() const override;

    // Rewrites the user rows from the user set (which = 1) or from the system
    // set (any other value), all in one transaction.
    void SaveParamSetToDB(int which);
    // Reads both sets from the database again and replaces the live ones; on
    // an error (EDatabaseProcError) the live sets stay.
    void Reload();
    // Makes the system set the user rows when the database has no user entry.
    void CheckIfExist();

    void BackupParamSet(TTechParamSet& set) const;
    void RestoreParamSet(const TTechParamSet& set);

    // Writes the user set to "DifinePara.dat" in the work configuration
    // folder; false when the file could not be written (the old one stays).
    bool SaveParamSet() const;
    static QString GetDefaultTechParamFileName();

private:
    mutable std::mutex Lock;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database_;
    TTechParamSet SystemSet;
    TTechParamSet UserSet;
};

// The process-wide store on the user database (UserDataServices), made on
// first use. Both accessors answer the same store.
GRAPHKIT_EXPORT TTechParam& CreateTechParam();
GRAPHKIT_EXPORT TTechParam& CreateTechParam2();

}  // namespace GraphKit
