#include "GraphKit/matrixlist/detail/RowSort.h"

#include "classlib/Gbk.h"

namespace GraphKit {

namespace {

// Text that is no number reads as the fallback.
double strToFloatDef(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}

}  // namespace

TRowSortKey TRowSortOrder::KeyOf(const QString& cell) const
{
    if (numeric_)
        return {cell, {}, strToFloatDef(cell, 0)};
    return {cell, classlib::toGbk(cell), 0};
}

}  // namespace GraphKit
