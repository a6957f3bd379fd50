// The data module's K-line shapes: the marks in the quote objects, the
// search lists and the saved shapes. The shape table is read afresh from the
// work data folder at each use.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/codes/detail/StockDataList.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/shapes/detail/ShapeSearchLists.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QFile>

#include <limits>
#include <optional>

namespace QuoteStore {
namespace {


// The largest market type of the Shenzhen and Shanghai securities.
constexpr int LastMainlandMarketType = 19;

// Fixes the package and unit of each report, so a caller gives only its routine name and the
// message.
void ReportFailure(const QString& routine, const QString& message)
{
    ZorPlugInterface::ReportGuardedError(storePackage(), storeUnit(), routine, message);
}

// Reads a stream through a freshly loaded table. On false, whether for lack of a table or a bad
// stream, data still holds what the caller had in it.
template <typename Data, typename Parse>
bool ParseWithTable(QByteArrayView stream, Data& data, Parse parse)
{
    const IKlineShapePtr table = LoadWorkShapeTable();
    if (!table)
        return false;
    std::optional<Data> parsed = parse(stream, *table);
    if (!parsed)
        return false;
    // Assigned only after the whole stream has parsed, so the caller never gets a part of it.
    data = std::move(*parsed);
    return true;
}

// The marks a stream gives: empty without the table file, nullopt when the
// stream does not parse or the table file is damaged.
std::optional<TStockShapeData> MarksOf(QByteArrayView stream)
{
    const IKlineShapePtr table = LoadWorkShapeTable();
    // A missing table file gives empty marks, which DecodeShapes then stores over the object's old
    // ones. A table file that exists but does not load gives nullopt, which is reported and leaves
    // the old marks in place.
    if (!table)
        return QFile::exists(ShapeTableFile()) ? std::nullopt : std::optional(TStockShapeData{});
    return ParseShapeStream(stream, *table);
}

// Parses the marks first and looks the object up afterwards, so a bad stream is reported even when
// the code is not in the list.
template <typename Object>
void DecodeShapes(const TStockDataList& list, const QString& code, QByteArrayView stream, const QString& routine)
{
    bool isNumber = false;
    // Leading zeros drop out here: "000001" looks up code number 1. An empty stream, a code that
    // is no number and code 0 are all passed over without a report.
    const int codeNum = code.toInt(&isNumber);
    if (stream.isEmpty() || !isNumber || codeNum == 0)
        return;
    std::optional<TStockShapeData> marks = MarksOf(stream);
    if (!marks) {
        ReportFailure(routine, QStringLiteral("shape stream of %1 or the shape table does not parse").arg(code));
        return;
    }
    // The cast gives null for an object of another type as well as for a missing one; the marks
    // are then dropped silently.
    if (const auto object = std::dynamic_pointer_cast<Object>(list.LookUp(codeNum)))
        object->SetShapeData(std::move(*marks));
}

// A null object gives a default TStockShape, so the getters can hand over the result of a look-up
// or cast unchecked.
template <typename Object>
TStockShape ShapeOf(const std::shared_ptr<Object>& object)
{
    if (!object)
        return {};
    return {object->CodeNum, object->GetShapeData()};
}

}  // namespace

void TQuoteStore::DecodeStockShapeData(const QString& code, QByteArrayView stream)
{
    DecodeShapes<TStockData>(StockList, code, stream, QStringLiteral("DecodeStockShapeData"));
}

void TQuoteStore::DecodeIndexShapeData(const QString& code, QByteArrayView stream)
{
    DecodeShapes<TIndexData>(IndexList, code, stream, QStringLiteral("DecodeIndexShapeData"));
}

bool TQuoteStore::CommShapeToBaseShape(QByteArrayView stream, TStockShapeData& data)
{
    return ParseWithTable(stream, data, ParseShapeStream);
}

bool TQuoteStore::CommSearchShapeToBaseSearchShape(QByteArrayView stream, TStockShapeSearchData& data)
{
    return ParseWithTable(stream, data, ParseSearchStream);
}

TStockShape TQuoteStore::GetStockShapeData(int codeNum) const
{
    // Held until the result is built, so the look-up and the reading of the marks happen under one
    // lock.
    std::lock_guard lock(ModuleLock);
    const auto stock = std::dynamic_pointer_cast<TStockData>(StockList.LookUp(codeNum));
    // Market type 19 still passes, 20 gives an empty shape. The index getter has no such limit.
    if (!stock || stock->MarketType > LastMainlandMarketType)
        return {};
    return ShapeOf(stock);
}

TStockShape TQuoteStore::GetIndexShapeData(int codeNum) const
{
    std::lock_guard lock(ModuleLock);
    return ShapeOf(std::dynamic_pointer_cast<TIndexData>(IndexList.LookUp(codeNum)));
}

QString TQuoteStore::GetKShapeDesc(int shapeId, int kind)
{
    // Checked before the cast to 16 bits: 65537 would otherwise become 1 and give the text of
    // another shape.
    if (shapeId <= 0 || shapeId > std::numeric_limits<std::uint16_t>::max())
        return {};
    const IKlineShapePtr table = LoadWorkShapeTable();
    if (!table)
        return {};
    QString text;
    // Kinds 2 and 3 share the second description with kind 1. Kind 0 gives the first, and a kind
    // such as 4 goes through unchanged and gives empty text.
    table->GetShapeText(static_cast<std::uint16_t>(shapeId), kind == 2 || kind == 3 ? 1 : kind, text);
    return text;
}

void TQuoteStore::InitStockShapeSearchData()
{
    const IKlineShapePtr table = LoadWorkShapeTable();
    // Called even when the table is null, because Load then empties the lists instead of keeping
    // those of an earlier initialisation.
    shapeSearchLists_->Load(ShapeSearchArchive(), table.get());
}

TStockShapeSearchData TQuoteStore::GetStockShapeSearchData(int index) const
{
    std::optional<TStockShapeSearchData> list = shapeSearchLists_->List(index);
    // Only an index outside 0..3 is reported; a list that is merely empty is returned as it is.
    if (!list) {
        ReportFailure(QStringLiteral("GetStockShapeSearchData"), QStringLiteral("no search list %1").arg(index));
        return {};
    }
    return std::move(*list);
}

void TQuoteStore::SaveShape(std::uint16_t kind, int codeNum, int num1, int num2, int shapeId, float value)
{
    // The values must follow the member order of TSavedShape, with kind first. Four neighbours are
    // plain integers, so the compiler would not notice two of them swapped.
    if (!TSavedShapes(SavedShapesFile()).Save({kind, codeNum, num1, num2, shapeId, value}))
        ReportFailure(QStringLiteral("SaveShape"), QStringLiteral("cannot write %1").arg(SavedShapesFile()));
}

void TQuoteStore::DelShape(int codeNum, int shapeId, std::uint16_t kind)
{
    // A shape that has no line in the file is no failure; false means that the file could not be
    // read or written.
    if (!TSavedShapes(SavedShapesFile()).Delete(codeNum, shapeId, kind))
        ReportFailure(QStringLiteral("DelShape"), QStringLiteral("cannot write %1").arg(SavedShapesFile()));
}

TStockShapeSaveData TQuoteStore::GetSaveShapeData() const
{
    const IKlineShapePtr table = LoadWorkShapeTable();
    // Without the table there are no names or label positions to complete the records with, so the
    // answer is empty and nothing is reported.
    if (!table)
        return {};
    std::optional<TStockShapeSaveData> records = TSavedShapes(SavedShapesFile()).Read(*table);
    if (!records) {
        ReportFailure(QStringLiteral("GetSaveShapeData"), QStringLiteral("cannot read %1").arg(SavedShapesFile()));
        return {};
    }
    return std::move(*records);
}

void TQuoteStore::ClearShapeSaveData()
{
    TSavedShapes(SavedShapesFile()).Clear();
}

}  // namespace QuoteStore
