/*
 * Turns comma-separated text into shape marks and search results. Both public parsers run through
 * Parse, which lets Records split and check the whole stream first and then converts record by
 * record with MarkOf or ResultOf. Those two fill in what the stream lacks from the table passed
 * in. A failure at any step travels up as nullopt, so a caller gets the whole stream or nothing,
 * and no state is kept between calls.
 */
#include "QuoteStore/shapes/detail/ShapeStreams.h"

#include "QuoteStore/shapes/detail/TextLines.h"

#include <limits>

namespace QuoteStore {
namespace {

// The comma-separated fields of each non-blank line, each with at least
// fieldCount fields; nullopt when a line has fewer.
std::optional<std::vector<QStringList>> Records(QByteArrayView stream, int fieldCount)
{
    std::vector<QStringList> records;
    // Bytes that are not valid UTF-8 become replacement characters here; they refuse the stream
    // only if they spoil a number.
    for (const QString& line : SplitTextLines(QString::fromUtf8(stream))) {
        // Tested before the field count, because a blank line splits into a single field and would
        // refuse the stream.
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.split(u',');
        // Surplus fields are allowed and never read: "20240105,7,1.5,1,x" still makes a mark.
        if (fields.size() < fieldCount)
            return std::nullopt;
        for (QString& field : fields)
            field = field.trimmed();
        records.push_back(std::move(fields));
    }
    return records;
}

// Parses in 64 bits before comparing, so 65536 against LargestWord is refused instead of wrapping
// to 0.
std::optional<std::uint32_t> ParsedUnsigned(const QString& text, std::uint32_t largest)
{
    bool isNumber = false;
    const qulonglong value = text.toULongLong(&isNumber);
    if (!isNumber || value > largest)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> ParsedSigned(const QString& text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

std::optional<float> ParsedSingle(const QString& text)
{
    bool isNumber = false;
    const float value = text.toFloat(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

constexpr std::uint32_t LargestCardinal = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t LargestWord = std::numeric_limits<std::uint16_t>::max();

std::optional<TStockShapeDataItem> MarkOf(const QStringList& fields, const IKlineShape& table)
{
    const std::optional<std::uint32_t> date = ParsedUnsigned(fields[0], LargestCardinal);
    const std::optional<std::uint32_t> id = ParsedUnsigned(fields[1], LargestWord);
    const std::optional<float> value = ParsedSingle(fields[2]);
    const std::optional<std::int32_t> isRight = ParsedSigned(fields[3]);
    if (!date || !id || !value || !isRight)
        return std::nullopt;
    // Nothing is lost in the cast, since the id was limited to LargestWord above.
    const auto shapeId = static_cast<std::uint16_t>(*id);
    TStockShapeDataItem mark;
    mark.ShapeId = shapeId;
    mark.IsRight = *isRight;
    mark.ShapeDate = *date;
    const std::uint8_t span = table.GetShapeSpan(shapeId);
    // An unknown id answers 255, which would count as 255 bars before the last one; 0 leaves just
    // the last bar.
    mark.BarSpan = span == UnknownShapeByte ? 0 : span;
    table.GetShapeName(shapeId, mark.ShapeName);
    // A name of 12 characters keeps its first 10. Search results keep the full name.
    mark.ShapeName.truncate(MarkNameLength);
    // Unlike the span, the label position keeps 255 for an unknown id.
    mark.LabelPos = table.GetShapePos(shapeId);
    mark.ShapeValue = *value;
    return mark;
}

std::optional<TStockShapeSearchDataItem> ResultOf(const QStringList& fields, const IKlineShape& table)
{
    const std::optional<std::uint32_t> id = ParsedUnsigned(fields[1], LargestWord);
    const std::optional<std::uint32_t> number1 = ParsedUnsigned(fields[2], LargestCardinal);
    const std::optional<std::uint32_t> number2 = ParsedUnsigned(fields[3], LargestCardinal);
    const std::optional<float> value = ParsedSingle(fields[4]);
    if (!id || !number1 || !number2 || !value)
        return std::nullopt;
    TStockShapeSearchDataItem result;
    // The code stays text, so "000001" keeps its zeros.
    result.Code = fields[0];
    result.ShapeId = static_cast<std::uint16_t>(*id);
    table.GetShapeName(result.ShapeId, result.ShapeName);
    result.SearchNum1 = *number1;
    result.SearchNum2 = *number2;
    result.ShapeValue = *value;
    return result;
}

// The convert function gets the trimmed fields of one record and returns nullopt to refuse the
// stream. An empty stream has no records and gives an empty list, not nullopt.
template <typename Item, typename Convert>
std::optional<std::vector<Item>> Parse(QByteArrayView stream, int fieldCount, Convert convert)
{
    const std::optional<std::vector<QStringList>> records = Records(stream, fieldCount);
    if (!records)
        return std::nullopt;
    std::vector<Item> items;
    items.reserve(records->size());
    for (const QStringList& fields : *records) {
        std::optional<Item> item = convert(fields);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace

std::optional<TStockShapeData> ParseShapeStream(QByteArrayView stream, const IKlineShape& table)
{
    // The count must cover the highest field that MarkOf reads, fields[3]; Records checks it, and
    // MarkOf indexes without a check of its own.
    return Parse<TStockShapeDataItem>(stream, 4, [&table](const QStringList& fields) { return MarkOf(fields, table); });
}

std::optional<TStockShapeSearchData> ParseSearchStream(QByteArrayView stream, const IKlineShape& table)
{
    // Five, because ResultOf reads up to fields[4].
    return Parse<TStockShapeSearchDataItem>(stream, 5,
                                            [&table](const QStringList& fields) { return ResultOf(fields, table); });
}

}  // namespace QuoteStore
