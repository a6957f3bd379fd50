/*
 * Decodes two kinds of security list from bytes already in memory. ReadCodeListFile reads a packed
 * binary layout, a header followed by fixed-size records, copying each one out by offset and
 * turning it into a TCodeListRecord; short or damaged input shows in its result.
 * ReadMultMarketFile takes a data packet instead, finds its columns by name and throws when one is
 * missing. Neither keeps state between calls.
 */
#include "KeyPilot/import/CodeListFile.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace KeyPilot {
namespace {

// ReadAt copies file bytes straight into integers and floats with no byte swapping, so a
// big-endian build would read wrong numbers.
static_assert(std::endian::native == std::endian::little, "the record files are little-endian");

#pragma pack(push, 1)
struct TFileHeader {
    std::int32_t unused;
    std::int32_t recDate;
    std::int32_t recTime;
    std::int32_t lastRecDate;
};
// Packing matters here: prevClose starts at offset 26, after 4 + 1 + 20 + 1 bytes. With normal
// alignment it would move to 28 and the record would grow from 38 to 40 bytes, shifting every
// later record.
struct TFileRecord {
    std::int32_t codeNum;
    std::uint8_t nameLength;
    char name[20];
    std::uint8_t marketType;
    float prevClose;
    float last5AV;
    float circulation;
};
#pragma pack(pop)
static_assert(sizeof(TFileHeader) == 16);
static_assert(sizeof(TFileRecord) == 38);

template <typename T>
T ReadAt(QByteArrayView bytes, qsizetype offset)
{
    // memcpy is used because records of 38 bytes do not stay aligned and a cast pointer would be
    // undefined behaviour. The caller must make sure that offset plus the size of T lies within
    // the bytes.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// An A+H code so large that its key would overflow is no code.
bool KeyFits(const TFileRecord& raw)
{
    // The offset is subtracted from the limit, not added to the code, so the test itself cannot
    // overflow. Other market types pass untested.
    return raw.marketType != AHMarketType || raw.codeNum <= std::numeric_limits<std::int32_t>::max() - AHCodeNumOffset;
}

TCodeListRecord RecordOf(const TFileRecord& raw)
{
    // The length byte can say up to 255 but the field holds 20 bytes, so a value of 25 is cut to
    // 20 to stay inside the array.
    const int nameLength = std::min<int>(raw.nameLength, sizeof(raw.name));
    return {raw.codeNum,
            classlib::fromGbk(QByteArrayView(raw.name, nameLength)).trimmed(),
            raw.marketType,
            raw.prevClose,
            raw.last5AV,
            raw.circulation};
}

// Names must match exactly, case included. The position found once serves every row of the packet.
int FieldIndex(const classlib::DataPacket& packet, const QString& name)
{
    const auto field = std::find_if(packet.fields.begin(), packet.fields.end(),
                                    [&](const classlib::FieldDef& def) { return def.name == name; });
    if (field == packet.fields.end())
        throw std::runtime_error("no field " + name.toStdString());
    return static_cast<int>(field - packet.fields.begin());
}

// A number written as text; 0 when it is none.
double NumberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // Empty text and words give 0 too, so a 0 does not tell a real zero from an unreadable value;
    // " 12.50 " gives 12.5.
    return ok ? number : 0;
}

}  // namespace

QString TCodeListRecord::DisplayCode() const
{
    // The last five digits are kept and padded: an A+H code of 1200700 leaves 700 and shows as
    // HK00700. Other codes keep six, so 1000001 shows as 000001. Taking the remainder before abs
    // keeps the smallest int from overflowing.
    if (marketType == AHMarketType)
        return QStringLiteral("HK%1").arg(std::abs(codeNum % 100000), 5, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(std::abs(codeNum % 1000000), 6, 10, QLatin1Char('0'));
}

std::optional<TCodeListFile> ReadCodeListFile(QByteArrayView bytes)
{
    // Input shorter than the header is the one case that gives nullopt; a header without records
    // still yields a file, with whole left false.
    if (bytes.size() < qsizetype(sizeof(TFileHeader)))
        return std::nullopt;
    const auto header = ReadAt<TFileHeader>(bytes, 0);
    TCodeListFile file{header.recDate, header.recTime, header.lastRecDate, {}, false};
    const qsizetype body = bytes.size() - qsizetype(sizeof(TFileHeader));
    // Division drops a cut-off last record: 100 bytes leave a body of 84, which is 2 records of 38
    // and 8 bytes over.
    const qsizetype count = body / qsizetype(sizeof(TFileRecord));
    file.records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto raw =
            ReadAt<TFileRecord>(bytes, qsizetype(sizeof(TFileHeader)) + i * qsizetype(sizeof(TFileRecord)));
        // A skipped record does not clear whole, so records may hold fewer entries than the file
        // has even when whole is true.
        if (KeyFits(raw))
            file.records.push_back(RecordOf(raw));
    }
    // The count test is needed because an empty body also divides without remainder.
    file.whole = count > 0 && body % qsizetype(sizeof(TFileRecord)) == 0;
    return file;
}

std::vector<TMultMarketRow> ReadMultMarketFile(QByteArrayView bytes)
{
    const classlib::DataPacket packet = classlib::readDataPacket(bytes);
    // The columns are looked up before the first row is read, so a packet lacking one throws
    // without giving partial rows.
    const int codeNum = FieldIndex(packet, QStringLiteral("CodeNum"));
    const int codeName = FieldIndex(packet, QStringLiteral("CodeName"));
    const int codeCNum = FieldIndex(packet, QStringLiteral("CodeCNum"));
    const int marketType = FieldIndex(packet, QStringLiteral("MARKETTYPE"));
    const int prevClose = FieldIndex(packet, QStringLiteral("PrevClose"));
    const int last5AV = FieldIndex(packet, QStringLiteral("Last5AV"));
    const int circulation = FieldIndex(packet, QStringLiteral("Circulation"));
    const int codeType = FieldIndex(packet, QStringLiteral("CodeType"));
    std::vector<TMultMarketRow> rows;
    rows.reserve(packet.rows.size());
    for (const QVariantList& row : packet.rows) {
        // value() returns an empty QVariant for a position beyond a short row, so missing cells
        // become empty text or 0 instead of an out-of-range access.
        rows.push_back({row.value(codeNum).toString().trimmed(), row.value(codeName).toString().trimmed(),
                        row.value(codeCNum).toString().trimmed(), row.value(marketType).toInt(),
                        NumberOf(row.value(prevClose)), NumberOf(row.value(last5AV)),
                        NumberOf(row.value(circulation)), row.value(codeType).toInt()});
    }
    return rows;
}

}  // namespace KeyPilot
