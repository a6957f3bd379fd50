/*
 * Holds the small field readers that the level-2 reply code is built from, and settles what a
 * missing or unfit value becomes. The Optional readers and SequenceOf look a field up by index and
 * fall back to 0 or an empty sequence, while the text helpers throw on text they cannot use. The
 * code-number functions convert the reply's market type first, then pass it with the code text to
 * ReplyCodeNum under differing rules.
 */
#include "L2QuoteStore/streams/detail/L2ReplyFields.h"
#include "L2QuoteStore/wire/L2CodeNumbers.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <stdexcept>

namespace L2QuoteStore {

namespace {

const qpl::FieldName& CodeNumField()
{
    static const qpl::FieldName name(u"CodeNum");
    return name;
}

QString ReplyCode(const qpl::TDFieldSet& reply)
{
    return reply.GetAscii(CodeNumField());
}

}  // namespace

std::uint32_t OptionalUInt32(const qpl::TDFieldSet& fields, qpl::FieldName name)
{
    const int index = fields.indexOf(name);
    return index < 0 ? 0 : fields.uint32At(index);
}

float OptionalDecimal(const qpl::TDFieldSet& fields, qpl::FieldName name)
{
    const int index = fields.indexOf(name);
    return index < 0 ? 0 : FitSingle(fields.decimalAt(index), name.text());
}

float Single(const qpl::TDFieldSet& fields, qpl::FieldName name)
{
    return FitSingle(fields.GetDecimal(name), name.text());
}

// A character outside Latin-1 comes back as 0; only empty text throws.
char FirstChar(const QString& text)
{
    if (text.isEmpty())
        throw std::range_error("Range check error");
    return text.front().toLatin1();
}

// Surrounding blanks are allowed, so " 600000 " gives 600000, while empty text, "12a" or a number
// beyond 32 bits throws.
std::int32_t StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// The cap decides when to cut, but the result is 999900 whatever the cap: with a cap of 1000000, a
// volume of 999999 stays and 1000000 drops to 999900.
float CappedVolume(float volume, float cap)
{
    constexpr float FeedCap = 999900;
    return volume >= cap ? FeedCap : volume;
}

// Callers can loop over the result without a test, as a missing field gives a sequence with no
// entries.
qpl::TDSequence SequenceOf(const qpl::TDFieldSet& reply, qpl::FieldName name)
{
    const int index = reply.indexOf(name);
    return index < 0 ? qpl::TDSequence() : reply.sequenceAt(index);
}

bool HasEntries(const qpl::TDFieldSet& reply, qpl::FieldName name)
{
    return SequenceOf(reply, name).Size() > 0;
}

int ReplyMarketType(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply)
{
    static const qpl::FieldName marketType(u"MarketType");
    return store.ConvertQPLtoZORMarketType(static_cast<int>(reply.GetUInt32(marketType)));
}

// For records that keep the market type in one signed byte; the range check is made after the
// conversion, on the converted number.
std::int8_t ReplyMarketTypeByte(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply)
{
    return Fit<std::int8_t>(ReplyMarketType(store, reply), QStringLiteral("MarketType"));
}

int StockCodeNum(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply)
{
    return ReplyCodeNum(TReplyCodeRule::StockOnly, ReplyMarketType(store, reply), ReplyCode(reply));
}

int ExchangeCodeNum(QuoteStore::TQuoteStore& store, const qpl::TDFieldSet& reply)
{
    return ReplyCodeNum(TReplyCodeRule::ShenzhenPrefixed, ReplyMarketType(store, reply), ReplyCode(reply));
}

// The reply's market type is not read here; 0 is passed in its place.
int PlainCodeNum(const qpl::TDFieldSet& reply)
{
    return ReplyCodeNum(TReplyCodeRule::Plain, 0, ReplyCode(reply));
}

}  // namespace L2QuoteStore
