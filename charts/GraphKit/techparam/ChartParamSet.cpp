/*
 * Converts parameter entries to the chart controls' type one by one, keeping their order, so an
 * index means the same entry in both sets.
 */
#include "GraphKit/techparam/ChartParamSet.h"

namespace GraphKit {
namespace {

// Value titles and the labels' ShowAttr are not carried over; the two empty lists are filled below
// in item order.
ZorControl::TTechParamData ChartParamData(const TTechParamData& entry)
{
    ZorControl::TTechParamData converted{entry.TechName, entry.FullName, {}, {}, entry.CoorAttr};
    for (const TTechParamValueItem& item : entry.ValueItems)
        converted.Values.push_back(item.DataValue);
    for (const TTechParamShowLabel& label : entry.ShowLabels)
        converted.Labels.push_back(label.Title);
    return converted;
}

}  // namespace

ZorControl::TTechParamSet ChartParamSet(const TTechParamSet& set)
{
    ZorControl::TTechParamSet converted;
    converted.reserve(set.size());
    for (const TTechParamData& entry : set)
        converted.push_back(ChartParamData(entry));
    return converted;
}

}  // namespace GraphKit
