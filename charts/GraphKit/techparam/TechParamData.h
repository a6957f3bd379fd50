#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace GraphKit {

// One numbered parameter of an indicator, e.g. "N" = 12.
struct TTechParamValueItem {
    QString Title;  // at most 10 characters
    std::int32_t DataValue = 0;

    bool operator==(const TTechParamValueItem&) const = default;
};

// One line label of an indicator with its display attribute.
struct TTechParamShowLabel {
    QString Title;     // at most 10 characters
    QString ShowAttr;  // at most 6 characters

    bool operator==(const TTechParamShowLabel&) const = default;
};

// The parameters of one indicator or average group, keyed by TechName.
// CoorAttr names the kind of its value axis.
struct TTechParamData {
    QString TechName;
    QString FullName;
    std::vector<TTechParamValueItem> ValueItems;
    std::vector<TTechParamShowLabel> ShowLabels;
    QString CoorAttr;

    bool operator==(const TTechParamData&) const = default;
};

// Entry i is the database's TECHNO i + 1.
using TTechParamSet = std::vector<TTechParamData>;

// Value item index's number; 0 for an item a user-edited entry lacks.
inline std::int32_t ItemValue(const TTechParamData& entry, std::size_t index)
{
    return index < entry.ValueItems.size() ? entry.ValueItems[index].DataValue : 0;
}

// An entry of untitled value items and nothing else.
inline TTechParamData ValueEntry(const QString& name, const std::vector<std::int32_t>& values)
{
    TTechParamData entry;
    entry.TechName = name;
    for (const std::int32_t value : values)
        entry.ValueItems.push_back({QString(), value});
    return entry;
}

}  // namespace GraphKit
