/*
 * Edits indicator parameters directly in the shared store, with a backup for undoing them.
 * SetTechName fixes the mode and the indicator to return to, then Load builds the name list and
 * ChooseTech fetches the data and decides whether it can be edited. Each accepted value goes to
 * the store at once, and only Save writes to the database. An empty shownTechName_ marks the
 * volume-average mode.
 */
#include "IntradayChartL2/dialogs/TechParamEditor.h"

#include "GraphKit/techparam/TechParam.h"
#include "IntradayChartL2/dialogs/TechParamCharts.h"

#include <algorithm>
#include <array>

namespace IntradayChartL2 {
namespace {

// Indicators of the order feed whose parameters the dialog never offers.
bool TechParamIsBigOrder(const QString& name)
{
    static const std::array<QString, 7> names{
        QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"), QStringLiteral("大单占比"),
        QStringLiteral("大单量差"), QStringLiteral("当日增量"), QStringLiteral("累计大单")};
    return std::ranges::find(names, name) != names.end();
}

// These two of the seven big-order names are also kept out of the name box. The others may be
// listed, but have no editable parameters while the pane shows them.
bool TechParamIsHidden(const QString& name)
{
    return name == QStringLiteral("大单占比") || name == QStringLiteral("当日增量");
}

}  // namespace

TTechParamEditor::TTechParamEditor(GraphKit::TTechParam& store, ITechParamCharts* charts)
    : store_(store)
    , charts_(charts)
{
    // Taken before any edit, because Abandon restores exactly this state.
    store_.BackupParamSet(backup_);
}

void TTechParamEditor::SetTechName(const QString& name)
{
    // Must be set before Load, since FillTechNames and ChooseTech read the mode from it.
    shownTechName_ = name == VolumeAverages ? QString() : name;
    Load(name);
}

QString TTechParamEditor::Caption() const
{
    return VolumeMode() ? QStringLiteral("成交量均线参数设定") : QStringLiteral("技术指标参数设定");
}

// The indicator shown at opening stays the one "放弃" returns to.
void TTechParamEditor::Load(const QString& name)
{
    curTechName_ = name;
    // Without charts ChooseTech returns at once, so this is then the only load of the data.
    paramData_ = store_.GetParamData(name);
    FillTechNames();
    // A name that is not listed gives way to the first listed one, or to an empty name when the
    // list is empty.
    ChooseTech(techNames_.contains(curTechName_) ? curTechName_ : techNames_.value(0));
}

void TTechParamEditor::FillTechNames()
{
    techNames_.clear();
    for (const QString& entry : store_.GetTechList()) {
        const QString name = entry.trimmed();
        // The last test splits the list by mode: in volume mode only "VOLMA" passes, otherwise
        // everything but "VOLMA".
        if (name.isEmpty() || TechParamIsHidden(name) || (name == VolumeAverages) != VolumeMode())
            continue;
        techNames_.append(name);
    }
}

void TTechParamEditor::ChooseTech(const QString& name)
{
    if (!charts_)
        return;
    curTechName_ = name;
    if (!VolumeMode())
        charts_->SetTechName(name);
    paramData_ = store_.GetParamData(name);
    // The pane is asked after SetTechName above, so that for an indicator the test sees the new
    // choice.
    paramsEditable_ = !paramData_.ValueItems.empty() && !TechParamIsBigOrder(charts_->ShownTechName());
}

QStringList TTechParamEditor::ParamTitles() const
{
    QStringList titles;
    if (paramsEditable_)
        for (const GraphKit::TTechParamValueItem& item : paramData_.ValueItems)
            titles.append(item.Title);
    return titles;
}

int TTechParamEditor::ParamValue(int index) const
{
    return paramsEditable_ && index >= 0 ? GraphKit::ItemValue(paramData_, std::size_t(index)) : 0;
}

QString TTechParamEditor::Comment(int index) const
{
    if (paramData_.ValueItems.empty() || index < 0)
        return {};
    // The recommendation comes from the store's defaults, not from the edited value: a default of
    // 5 gives "最大:999, 推荐:5" whatever the user typed.
    const int recommended = GraphKit::ItemValue(store_.GetDefaultParamData(curTechName_), std::size_t(index));
    return QStringLiteral("最大:%1, 推荐:%2").arg(TTechParamEditor::MaxValue).arg(recommended);
}

void TTechParamEditor::SetParamValue(int index, int value)
{
    if (value <= 0 || !paramsEditable_ || index < 0 || std::size_t(index) >= paramData_.ValueItems.size())
        return;
    // paramData_ is the editor's own copy, so the whole entry is handed back to the store after
    // the change.
    paramData_.ValueItems[std::size_t(index)].DataValue = value;
    store_.SetParamData(curTechName_, paramData_);
    if (charts_ && curTechName_ == VolumeAverages)
        charts_->ChangeVMAGroup();
}

void TTechParamEditor::Save()
{
    // When the database refuses the set, the exception leaves before the pane is touched.
    store_.SaveParamSetToDB(1);
    if (charts_ && !VolumeMode())
        charts_->SetTechName(curTechName_);
}

void TTechParamEditor::Abandon()
{
    // The set is restored before the pane is switched back. Opened on one indicator and moved to
    // another, the pane returns to the first. In volume mode that name is empty and must not reach
    // the pane.
    store_.RestoreParamSet(backup_);
    if (charts_ && !VolumeMode())
        charts_->SetTechName(shownTechName_);
}

void TTechParamEditor::RestoreDefaults()
{
    // Resets the current indicator only. The change is in the store but not yet in the database,
    // so Abandon still undoes it.
    store_.SetParamData(curTechName_, store_.GetDefaultParamData(curTechName_));
    if (charts_)
        charts_->RepaintTech();
    Load(curTechName_);
}

}  // namespace IntradayChartL2
