/*
 * Edits one average group at a time in a working copy, paramData_, and writes the whole copy to
 * the store after each change. The chart is notified of a new period or length and when values are
 * restored, but not of a new name. Abandon returns to the parameter set backed up in the
 * constructor, whichever groups were edited since. A group has to be chosen before the setters are
 * used, as the working copy is loaded only then.
 */
#include "IntradayChartL2/dialogs/MACfgEditor.h"

#include "GraphKit/techparam/TechParam.h"

namespace IntradayChartL2 {
namespace {

const QString MACfgPeriodLetters = QStringLiteral("DWM");

}  // namespace

TMACfgEditor::TMACfgEditor(GraphKit::TTechParam& store, IMACfgChart& chart, int priorPeriod)
    : store_(store)
    , chart_(chart)
    , priorPeriod_(priorPeriod)
{
    store_.BackupParamSet(backup_);
}

void TMACfgEditor::SetTechName(const QString& name)
{
    // The third character is the group: "MA3" gives 3 and so index 2. A shorter name, or a zero or
    // a non-digit in that place, opens the first group.
    const int group = name.size() > 2 && name[2].isDigit() ? name[2].digitValue() : 0;
    ChooseGroup(group > 0 ? group - 1 : 0);
}

void TMACfgEditor::ChooseGroup(int index)
{
    group_ = index + 1;
    techName_ = QStringLiteral("MA%1").arg(group_);
    paramData_ = store_.GetParamData(techName_);
}

std::optional<int> TMACfgEditor::PeriodIndex() const
{
    // An empty attribute counts as the daily period.
    const QChar letter = paramData_.CoorAttr.isEmpty() ? u'D' : paramData_.CoorAttr[0];
    const qsizetype index = MACfgPeriodLetters.indexOf(letter);
    return index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
}

QString TMACfgEditor::GroupName() const
{
    return paramData_.ShowLabels.empty() ? QString() : paramData_.ShowLabels.front().Title;
}

std::vector<int> TMACfgEditor::Lengths() const
{
    std::vector<int> lengths;
    for (const GraphKit::TTechParamValueItem& item : paramData_.ValueItems)
        lengths.push_back(item.DataValue);
    return lengths;
}

void TMACfgEditor::SetPeriod(int index)
{
    if (index < 0 || index >= MACfgPeriodLetters.size())
        return;
    paramData_.CoorAttr = MACfgPeriodLetters[index];
    Store();
    chart_.ChangePMAGroup(group_);
}

void TMACfgEditor::SetGroupName(const QString& name)
{
    if (paramData_.ShowLabels.empty())
        return;
    paramData_.ShowLabels.front().Title = name.left(GroupNameLength);
    Store();
}

void TMACfgEditor::ChangePMAValue(int index, int value)
{
    if (index < 0 || std::size_t(index) >= paramData_.ValueItems.size())
        return;
    paramData_.ValueItems[std::size_t(index)].DataValue = value;
    Store();
    chart_.ChangePMAGroup(group_);
}

void TMACfgEditor::RestoreDefaults()
{
    // The store gets the defaults first and SetTechName then reloads the working copy from it;
    // otherwise the next edit would write the old values back.
    store_.SetParamData(techName_, store_.GetDefaultParamData(techName_));
    chart_.ChangePMAGroup(group_);
    SetTechName(techName_);
}

void TMACfgEditor::Save(int periodIndex)
{
    store_.SaveParamSetToDB(1);
    // The address counts from 1, so the weekly period, index 1, is entered as "2".
    chart_.EnterPeriodAddress(QString::number(periodIndex + 1));
}

void TMACfgEditor::Abandon()
{
    store_.RestoreParamSet(backup_);
    chart_.ChangePMAGroup(group_);
    chart_.EnterPeriodAddress(QString::number(priorPeriod_));
}

void TMACfgEditor::Store() { store_.SetParamData(techName_, paramData_); }

}  // namespace IntradayChartL2
