#pragma once

// The user's saved shapes: a text file, one shape a line, of six
// comma-separated numbers: code number, first number, second number, shape
// id, value and kind. A line is known by its code number, shape id and kind.

#include "QuoteStore_export.h"

#include "QuoteStore/shapes/detail/ShapeTable.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace QuoteStore {

struct TStockShapeSaveDataItem {
    std::int32_t CodeNum = 0;
    std::uint16_t ShapeId = 0;
    std::uint8_t LabelPos = 0;
    QString ShapeName;
    std::uint32_t SaveNum2 = 0;
    float ShapeValue = 0;
    QString SaveNote;
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;
    std::uint32_t SaveNum1 = 0;
    std::uint16_t SaveKind = 0;
};
using TStockShapeSaveData = std::vector<TStockShapeSaveDataItem>;

// The values of one saved shape, as SaveShape takes them.
struct TSavedShape {
    std::uint16_t Kind = 0;
    std::int32_t CodeNum = 0;
    std::int32_t Num1 = 0;
    std::int32_t Num2 = 0;
    std::int32_t ShapeId = 0;
    float Value = 0;
};

// Calls on any thread are serialised.
class QUOTESTORE_EXPORT TSavedShapes {
public:
    explicit TSavedShapes(QString fileName) : fileName_(std::move(fileName)) {}

    // Updates the numbers and value of the shape's line, or appends one;
    // false when the file cannot be read or written.
    bool Save(const TSavedShape& shape) const;
    // Removes the first line of the shape; a missing file stays missing.
    bool Delete(std::int32_t codeNum, std::int32_t shapeId, std::uint16_t kind) const;
    // One record per line, named from the table; nullopt when a line is no
    // six numbers of their ranges (the file is refused whole). A missing file
    // has no records.
    std::optional<TStockShapeSaveData> Read(const IKlineShape& table) const;
    void Clear() const;

private:
    QString fileName_;
};

// The value as the file writes it: widened to double, up to 15 significant digits.
QUOTESTORE_EXPORT QString SavedValueText(float value);

// The saved-shape file of the work data folder.
QUOTESTORE_EXPORT QString SavedShapesFile();

}  // namespace QuoteStore
