/*
 * Copies bar fields into float series and sizes indicator results. A selector is resolved once to
 * a member pointer, so the loop over the bars compares no strings; a null pointer marks an unknown
 * selector and must not reach the TBarField overload, which applies it to each bar.
 */
#include "GraphKit/techengine/TechValueFields.h"

#include <algorithm>

namespace GraphKit {

namespace {

TBarField FieldOf(const QString& selector)
{
    struct Entry {
        const char* selector;
        TBarField field;
    };
    static constexpr Entry Fields[] = {{"Close", &THisDataItem::Close}, {"Open", &THisDataItem::Open},
                                       {"High", &THisDataItem::High},   {"Low", &THisDataItem::Low},
                                       {"Amount", &THisDataItem::Amount}, {"Volume", &THisDataItem::Volume}};
    for (const Entry& entry : Fields)
        if (selector == QLatin1StringView(entry.selector))
            return entry.field;
    return nullptr;
}

}  // namespace

std::vector<float> GetFieldArray(const THisData& bars, TBarField field)
{
    std::vector<float> result(bars.size());
    std::ranges::transform(bars, result.begin(), [field](const THisDataItem& bar) { return bar.*field; });
    return result;
}

std::vector<float> GetFieldArray(const THisData& bars, const QString& selector)
{
    if (const TBarField field = FieldOf(selector))
        return GetFieldArray(bars, field);
    return std::vector<float>(bars.size(), 0.0f);
}

void SizeTechValue(TTechValue& values, std::size_t lineCount, std::size_t count)
{
    values.resize(lineCount);
    for (auto& line : values)
        line.resize(count, 0.0f);
}

}  // namespace GraphKit
