/*
 * Keeps saved shapes in a text file that is read whole, changed by one line and written whole
 * again. Save and Delete find their line by comparing the text of three columns, while Read turns
 * each line into numbers and completes it from the shape table. These operations and Clear hold
 * one mutex shared by the process, so two TSavedShapes objects on the same file also wait for each
 * other. The object itself holds only the file name, and each call sees the file as it then is.
 */
#include "QuoteStore/shapes/detail/SavedShapes.h"

#include "QuoteStore/finance/LocalCopy.h"
#include "QuoteStore/shapes/detail/TextLines.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <mutex>

namespace QuoteStore {
namespace {

// These positions must match the order in which LineOf joins the values; IsLineOf and RecordOf
// both rely on them.
constexpr int CodeColumn = 0;
constexpr int Num1Column = 1;
constexpr int Num2Column = 2;
constexpr int IdColumn = 3;
constexpr int ValueColumn = 4;
constexpr int KindColumn = 5;
constexpr int ColumnCount = 6;

// Compares with the exact text that QString::number writes, so a column with spaces or leading
// zeros does not match, although RecordOf would read it.
bool IsLineOf(const QString& line, std::int32_t codeNum, std::int32_t shapeId, std::uint16_t kind)
{
    const QStringList columns = line.split(u',');
    return columns.size() == ColumnCount && columns[CodeColumn] == QString::number(codeNum)
           && columns[IdColumn] == QString::number(shapeId) && columns[KindColumn] == QString::number(kind);
}

// Code 600000, numbers 1 and 2, shape 7, value 1.5 and kind 3 give "600000,1,2,7,1.5,3".
// QString::number ignores the locale, so no decimal comma can add a column.
QString LineOf(const TSavedShape& shape)
{
    return QStringList{QString::number(shape.CodeNum), QString::number(shape.Num1), QString::number(shape.Num2),
                       QString::number(shape.ShapeId), SavedValueText(shape.Value), QString::number(shape.Kind)}
        .join(u',');
}

// Parses in 64 bits and then checks the range, so 65536 read as a 16-bit number is refused instead
// of wrapping to 0.
template <typename Number>
std::optional<Number> NumberOf(const QString& text)
{
    bool isNumber = false;
    const qlonglong value = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return static_cast<Number>(value);
}

std::optional<TStockShapeSaveDataItem> RecordOf(const QString& line, const IKlineShape& table)
{
    const QStringList columns = line.split(u',');
    if (columns.size() != ColumnCount)
        return std::nullopt;
    const auto codeNum = NumberOf<std::int32_t>(columns[CodeColumn]);
    // The numbers are saved from integers and kept as unsigned, as they were.
    const auto num1 = NumberOf<std::int32_t>(columns[Num1Column]);
    const auto num2 = NumberOf<std::int32_t>(columns[Num2Column]);
    const auto shapeId = NumberOf<std::uint16_t>(columns[IdColumn]);
    const auto kind = NumberOf<std::uint16_t>(columns[KindColumn]);
    bool isNumber = false;
    const float value = columns[ValueColumn].trimmed().toFloat(&isNumber);
    if (!codeNum || !num1 || !num2 || !shapeId || !kind || !isNumber)
        return std::nullopt;
    TStockShapeSaveDataItem record;
    record.CodeNum = *codeNum;
    record.ShapeId = *shapeId;
    // An id that is not in the table does not refuse the record: it gets label position 255 and an
    // empty name.
    record.LabelPos = table.GetShapePos(*shapeId);
    table.GetShapeName(*shapeId, record.ShapeName);
    // A negative number wraps, so a saved -1 is given out as 4294967295.
    record.SaveNum2 = static_cast<std::uint32_t>(*num2);
    record.ShapeValue = value;
    record.SaveNum1 = static_cast<std::uint32_t>(*num1);
    record.SaveKind = *kind;
    return record;
}

// Every change reads the whole file and writes it back: two at once would
// each write their own copy, and one change would be lost.
std::mutex& FileLock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

QString SavedValueText(float value)
{
    // Widening shows the float's own rounding: 0.1f is written as 0.100000001490116.
    return QString::number(static_cast<double>(value), 'g', 15);
}

bool TSavedShapes::Save(const TSavedShape& shape) const
{
    std::lock_guard lock(FileLock());
    // A missing file starts an empty list, so the first save creates it. A file that exists but
    // cannot be read ends the save, since writing would replace its content with a single line.
    std::optional<QStringList> lines = QFile::exists(fileName_) ? ReadTextLines(fileName_) : QStringList();
    if (!lines)
        return false;
    const QString line = LineOf(shape);
    const auto found = std::find_if(lines->begin(), lines->end(), [&](const QString& old) {
        return IsLineOf(old, shape.CodeNum, shape.ShapeId, shape.Kind);
    });
    // The line is replaced where it stands, so the order of the file stays the same.
    if (found != lines->end())
        *found = line;
    else
        lines->append(line);
    return WriteTextLines(fileName_, *lines);
}

bool TSavedShapes::Delete(std::int32_t codeNum, std::int32_t shapeId, std::uint16_t kind) const
{
    std::lock_guard lock(FileLock());
    if (!QFile::exists(fileName_))
        return true;
    std::optional<QStringList> lines = ReadTextLines(fileName_);
    if (!lines)
        return false;
    const auto found = std::find_if(lines->begin(), lines->end(),
                                    [&](const QString& line) { return IsLineOf(line, codeNum, shapeId, kind); });
    // Only the first match goes. Without a match the file is still written back with the same
    // lines.
    if (found != lines->end())
        lines->erase(found);
    return WriteTextLines(fileName_, *lines);
}

std::optional<TStockShapeSaveData> TSavedShapes::Read(const IKlineShape& table) const
{
    std::lock_guard lock(FileLock());
    if (!QFile::exists(fileName_))
        return TStockShapeSaveData{};
    const std::optional<QStringList> lines = ReadTextLines(fileName_);
    if (!lines)
        return std::nullopt;
    TStockShapeSaveData records;
    for (const QString& line : *lines) {
        std::optional<TStockShapeSaveDataItem> record = RecordOf(line, table);
        // A blank line between records has one column, not six, and so refuses the file too.
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

void TSavedShapes::Clear() const
{
    std::lock_guard lock(FileLock());
    // With the file gone, Read gives no records and the next Save starts a new file.
    QFile::remove(fileName_);
}

QString SavedShapesFile()
{
    return WorkDataFile(QStringLiteral("Config\\SaveShape.dat"));
}

}  // namespace QuoteStore
