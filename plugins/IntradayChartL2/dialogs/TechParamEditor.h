#pragma once

#include "GraphKit/techparam/TechParamData.h"

#include <QString>
#include <QStringList>

namespace GraphKit {
class TTechParam;
}

namespace IntradayChartL2 {

class ITechParamCharts;

// The indicator parameter dialog without its widgets: the user set of the
// store is edited live and backed up at creation, so "放弃" brings every
// indicator back and "确定" writes the set to the database.
class TTechParamEditor {
public:
    static inline const QString VolumeAverages = QStringLiteral("VOLMA");

    // charts may be nullptr: then choosing an indicator loads nothing.
    TTechParamEditor(GraphKit::TTechParam& store, ITechParamCharts* charts);

    // Loads the dialog for an indicator or for the volume averages.
    void SetTechName(const QString& name);

    QString Caption() const;
    // The names of the name box and the one selected.
    const QStringList& TechNames() const { return techNames_; }
    const QString& CurTechName() const { return curTechName_; }
    const QString& ShownTechName() const { return shownTechName_; }

    // A name was picked in the name box.
    void ChooseTech(const QString& name);
    // Empty when the entry has no editable parameters.
    QStringList ParamTitles() const;
    int ParamValue(int index) const;
    // The range and the system's value of parameter index.
    QString Comment(int index) const;
    // A value of 0 or less, or an index outside the entry, changes nothing.
    static constexpr int MaxValue = 999;
    void SetParamValue(int index, int value);

    // "确定": writes the user set to the database (EDatabaseProcError when it
    // refuses it).
    void Save();
    // "放弃".
    void Abandon();
    // "缺省".
    void RestoreDefaults();

private:
    bool VolumeMode() const { return shownTechName_.isEmpty(); }
    void Load(const QString& name);
    void FillTechNames();

    GraphKit::TTechParam& store_;
    ITechParamCharts* charts_;
    QString curTechName_;
    QString shownTechName_;
    GraphKit::TTechParamSet backup_;
    GraphKit::TTechParamData paramData_;
    QStringList techNames_;
    bool paramsEditable_ = false;
};

}  // namespace IntradayChartL2
