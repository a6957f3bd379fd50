/*
 * Loads the shape table from GBK text and answers look-ups by shape id. Load collects the date and
 * rows in local variables and stores them only once the whole file has passed, so a failed load
 * keeps the former table. Look-ups by id go through Find, and an absent id gives empty text or
 * UnknownShapeByte instead of an error. TKlineShape takes no lock, so a table shared between
 * threads must not be loaded while another thread reads it.
 */
#include "QuoteStore/shapes/detail/ShapeTable.h"

#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/shapes/detail/TextLines.h"

#include "classlib/Gbk.h"
#include "classlib/StringList.h"

#include <limits>
#include <optional>

namespace QuoteStore {
namespace {

// Used when the first line has the length of a date but is no number.
constexpr int DefaultTableDate = 20030701;
constexpr qsizetype DateLineLength = 8;

// A number field: fallback when it is no number, nullopt when it is one outside 0..largest.
std::optional<unsigned> Field(const QString& text, unsigned largest, unsigned fallback)
{
    // With a largest value and fallback of 255, "abc" or empty text gives 255, while "256" gives
    // nullopt and so refuses the file.
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    if (!isNumber)
        return fallback;
    if (value < 0 || value > static_cast<qlonglong>(largest))
        return std::nullopt;
    return static_cast<unsigned>(value);
}

std::optional<TShapeItem> ItemOf(const QStringList& fields, int fieldCount)
{
    // A row whose id is no number is kept under id 65535 and does not refuse the file.
    const std::optional<unsigned> id = Field(fields[0], std::numeric_limits<std::uint16_t>::max(), 65535);
    const std::optional<unsigned> span = Field(fields[2], UnknownShapeByte, UnknownShapeByte);
    const std::optional<unsigned> pos = Field(fields[3], UnknownShapeByte, UnknownShapeByte);
    if (!id || !span || !pos)
        return std::nullopt;
    // The values follow the member order of TShapeItem, which is also the column order of the
    // file. With five fields the second description stays empty.
    return TShapeItem{static_cast<std::uint16_t>(*id), fields[1], static_cast<std::uint8_t>(*span),
                      static_cast<std::uint8_t>(*pos), fields[4], fieldCount > 5 ? fields[5] : QString()};
}

}  // namespace

bool TKlineShape::LoadTable(const QString& fileName)
{
    return Load(fileName, 6);
}

bool TKlineShape::LoadTable5(const QString& fileName)
{
    return Load(fileName, 5);
}

// A line of another field count is skipped; a number out of its field's range
// marks the file damaged and refuses it whole.
bool TKlineShape::Load(const QString& fileName, int fieldCount)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(fileName);
    if (!bytes)
        return false;
    const QStringList lines = SplitTextLines(classlib::fromGbk(*bytes));
    // Starts from the present date, so a file without a date line leaves it as it was, which is -1
    // in a new table.
    int date = tableDate_;
    // Only the length marks a date line: "20240105" becomes the number 20240105, while any other
    // eight characters that are no number give DefaultTableDate.
    if (!lines.isEmpty() && lines.first().size() == DateLineLength) {
        bool isNumber = false;
        date = lines.first().toInt(&isNumber);
        if (!isNumber)
            date = DefaultTableDate;
    }
    TShapeArray items;
    // The date line passes through here too; as a single field it fails the count and is skipped.
    for (const QString& line : lines) {
        const QStringList fields = classlib::fromDelimitedText(line);
        if (fields.size() != fieldCount)
            continue;
        std::optional<TShapeItem> item = ItemOf(fields, fieldCount);
        if (!item)
            return false;
        items.push_back(std::move(*item));
    }
    // From here on nothing can refuse the file, so date and rows change together.
    tableDate_ = date;
    items_ = std::move(items);
    return true;
}

// Searches in file order, so the first row of a duplicate id wins. The pointer goes into items_
// and is valid only until the next successful load.
const TShapeItem* TKlineShape::Find(std::uint16_t id) const
{
    for (const TShapeItem& item : items_)
        if (item.ShapeId == id)
            return &item;
    return nullptr;
}

void TKlineShape::GetShapeName(std::uint16_t id, QString& name) const
{
    const TShapeItem* item = Find(id);
    // Also overwrites the caller's text when the id is unknown, so no earlier name remains in it.
    name = item ? item->ShapeName : QString();
}

std::uint8_t TKlineShape::GetShapeSpan(std::uint16_t id) const
{
    const TShapeItem* item = Find(id);
    return item ? item->BarSpan : UnknownShapeByte;
}

std::uint8_t TKlineShape::GetShapePos(std::uint16_t id) const
{
    const TShapeItem* item = Find(id);
    return item ? item->LabelPos : UnknownShapeByte;
}

void TKlineShape::GetShapeText(std::uint16_t id, int kind, QString& text) const
{
    const TShapeItem* item = Find(id);
    text = !item ? QString() : kind == 0 ? item->Desc1 : kind == 1 ? item->Desc2 : QString();
}

void TKlineShape::GetShapeDesc(std::uint16_t id, QString& text) const
{
    const TShapeItem* item = Find(id);
    // The same text as GetShapeText gives for kind 0.
    text = item ? item->Desc1 : QString();
}

void TKlineShape::GetShapeIds(std::vector<std::uint16_t>& ids) const
{
    // The ids come in file order, with duplicates kept.
    ids.clear();
    for (const TShapeItem& item : items_)
        ids.push_back(item.ShapeId);
}

IKlineShapePtr NewIKShapeInstance()
{
    return std::make_shared<TKlineShape>();
}

QString ShapeTableFile()
{
    return WorkDataFile(QStringLiteral("Config\\klineshape.txt"));
}

IKlineShapePtr LoadWorkShapeTable()
{
    IKlineShapePtr table = NewIKShapeInstance();
    // nullptr stands for a missing, oversized or damaged file alike; MarksOf has to check for the
    // file itself to tell them apart.
    return table->LoadTable(ShapeTableFile()) ? table : nullptr;
}

}  // namespace QuoteStore
