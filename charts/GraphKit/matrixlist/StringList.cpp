/*
 * Keeps text lines with an object value each, in the order they were added. Access by index goes
 * through lineAt, which throws before anything is changed. Put and Exchange then report through
 * changed(), while Add, Clear and PutObject stay silent.
 */
#include "GraphKit/matrixlist/StringList.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace GraphKit {

std::int32_t TStringList::Add(const QString& text, std::intptr_t object)
{
    lines_.push_back({text, object});
    return Count() - 1;
}

void TStringList::Clear()
{
    lines_.clear();
}

const QString& TStringList::Get(std::int32_t index) const
{
    return lineAt(index).text;
}

void TStringList::Put(std::int32_t index, const QString& text)
{
    lineAt(index).text = text;
    changed();
}

std::intptr_t TStringList::Objects(std::int32_t index) const
{
    return lineAt(index).object;
}

void TStringList::PutObject(std::int32_t index, std::intptr_t object)
{
    lineAt(index).object = object;
}

void TStringList::Exchange(std::int32_t i, std::int32_t j)
{
    // Both indexes are checked before the swap starts; text and object move together.
    std::swap(lineAt(i), lineAt(j));
    changed();
}

TStringList::TLine& TStringList::lineAt(std::int32_t index)
{
    // Reuses the const overload's bounds check; the cast is legal because this list is not const.
    return const_cast<TLine&>(std::as_const(*this).lineAt(index));
}

const TStringList::TLine& TStringList::lineAt(std::int32_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace GraphKit
