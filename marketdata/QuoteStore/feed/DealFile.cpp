/*
 * Stores a stock's deal list as a compressed file and reads it back. Saving derives the path from
 * market type and code, encodes a 16-byte head with one 16-byte record a deal, and compresses the
 * result. Reading checks the file's size, inflates it and decodes it only when the length agrees
 * exactly with the stored count. A record is the memory image of TDealDataItem, so a change to
 * that struct changes the file format too.
 */
#include "QuoteStore/feed/detail/DealFile.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {

// Code number at offset 0, market type at 4, format flag at 8, three zero bytes, deal count at 12;
// the deals start at 16.
constexpr qsizetype HeadSize = 16;
constexpr qsizetype DealSize = sizeof(TDealDataItem);
constexpr std::uint8_t FormatFlag = 1;
// Far above a day of level-2 deals; a larger file is not one of ours.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Records are copied as raw memory, so a struct of another size would no longer match the files
// already written.
static_assert(DealSize == 16);

const char* ExchangeFolder(int marketType)
{
    if (marketType >= 0 && marketType <= 8)
        return "SecuData/Exchange/Sz/";
    if (marketType >= 10 && marketType <= 18)
        return "SecuData/Exchange/Sh/";
    return nullptr;
}

void AppendInt32(QByteArray& bytes, std::int32_t value)
{
    const std::int32_t little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

std::int32_t Int32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

// The integers are converted in a copy, which leaves the caller's deal as it is; DealAt undoes the
// same two conversions.
void AppendDeal(QByteArray& bytes, const TDealDataItem& deal)
{
    TDealDataItem little = deal;
    little.FlagMoment = qToLittleEndian(deal.FlagMoment);
    little.DealCount = qToLittleEndian(deal.DealCount);
    bytes.append(reinterpret_cast<const char*>(&little), DealSize);
}

TDealDataItem DealAt(const QByteArray& bytes, qsizetype offset)
{
    TDealDataItem deal;
    std::memcpy(&deal, bytes.constData() + offset, DealSize);
    deal.FlagMoment = qFromLittleEndian(deal.FlagMoment);
    deal.DealCount = qFromLittleEndian(deal.DealCount);
    return deal;
}

QByteArray Inflated(const QByteArray& compressed)
{
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    ZorCompresse100::DecompressStreamToStream(compressed, buffer);
    buffer.close();
    return content;
}

}  // namespace

std::optional<QString> DealFilePath(const QString& dataFolder, int codeNum, int marketType)
{
    const char* folder = ExchangeFolder(marketType);
    if (!folder || dataFolder.isEmpty())
        return std::nullopt;
    // Drops the Shenzhen offset: 1000001 becomes 1 and the file 000001.dat2. The remainder of a
    // negative number such as -5 is negative and gives no path.
    const int code = codeNum % 1000000;
    if (code < 0)
        return std::nullopt;
    const QString name = QString::fromLatin1(folder) + QStringLiteral("%1.dat2").arg(code, 6, 10, QLatin1Char('0'));
    return classlib::safeJoinWithoutLinks(dataFolder, name);
}

QByteArray EncodeDealFile(const TDealFileContent& content)
{
    // Allows 2147483647 / 16 = 134217727 deals, so that the count fits its Int32 field and the
    // records together stay within Int32 as well.
    if (content.Deals.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / DealSize))
        throw std::length_error("too many deals for a deal file");
    QByteArray bytes;
    bytes.reserve(HeadSize + DealSize * static_cast<qsizetype>(content.Deals.size()));
    AppendInt32(bytes, content.CodeNum);
    AppendInt32(bytes, content.MarketType);
    bytes.append(static_cast<char>(FormatFlag));
    bytes.append(3, '\0');
    AppendInt32(bytes, static_cast<std::int32_t>(content.Deals.size()));
    for (const TDealDataItem& deal : content.Deals)
        AppendDeal(bytes, deal);
    return bytes;
}

std::optional<TDealFileContent> DecodeDealFile(const QByteArray& bytes)
{
    // The size is tested first, because the flag and the numbers below are read at fixed offsets
    // within the head.
    if (bytes.size() < HeadSize || static_cast<std::uint8_t>(bytes.at(8)) != FormatFlag)
        return std::nullopt;
    const std::int32_t count = Int32At(bytes, 12);
    // Two deals need exactly 16 + 2 * 16 = 48 bytes. Testing this before reserve keeps a damaged
    // count from asking for a huge list, and a negative count from being cast to an unsigned size.
    if (count < 0 || bytes.size() - HeadSize != DealSize * count)
        return std::nullopt;
    TDealFileContent content;
    content.CodeNum = Int32At(bytes, 0);
    content.MarketType = Int32At(bytes, 4);
    content.Deals.reserve(static_cast<std::size_t>(count));
    for (qsizetype offset = HeadSize; offset < bytes.size(); offset += DealSize)
        content.Deals.push_back(DealAt(bytes, offset));
    return content;
}

void SaveStockDealData(const QString& dataFolder, int codeNum, int marketType, const TDealDataList& deals)
{
    // An empty list leaves a file that is already there untouched.
    if (deals.empty())
        return;
    const std::optional<QString> path = DealFilePath(dataFolder, codeNum, marketType);
    if (!path)
        return;
    // A failed write keeps the older file: its deals are merged with the day's anyway.
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                 QStringLiteral("SaveStockDealData"), [&] {
        const QByteArray content = EncodeDealFile({codeNum, marketType, deals});
        // The compressor reports failure by its result; the exception makes the guard treat it
        // like a failed encoding.
        if (!ZorCompresse100::CompressStreamToFile(content, *path, ZorCompresse100::TCompressionLevel::clFastest))
            throw std::runtime_error("cannot write " + path->toStdString());
    });
}

std::optional<TDealFileContent> ReadStockDealData(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file) || file.size() > MaxFileSize)
        return std::nullopt;
    const QByteArray compressed = file.read(MaxFileSize + 1);
    // A read that failed or stopped early returns fewer bytes than the file has.
    if (compressed.size() != file.size())
        return std::nullopt;
    // The decompressor ignores what follows the end of the compressed stream:
    // a file that still inflates without its last byte carries such bytes.
    if (compressed.isEmpty() || !Inflated(compressed.chopped(1)).isEmpty())
        return std::nullopt;
    // Content that inflates to nothing is shorter than the head, so decoding refuses it.
    return DecodeDealFile(Inflated(compressed));
}

}  // namespace QuoteStore
