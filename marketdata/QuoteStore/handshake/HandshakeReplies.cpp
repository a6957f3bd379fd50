/*
 * Turns the handshake's field sets into plain records, checking values on the way. A message
 * reader takes its top-level fields first, then walks its list with ForEachEntry, while the small
 * Read helpers check the range, width or form of one field. A bad value ends in Refuse, whose
 * exception leaves the reader before it returns, so the caller gets a whole reply or none of it.
 * An entry of a market without code numbers is milder: it is logged and left out, and the reading
 * goes on.
 */
#include "QuoteStore/handshake/detail/HandshakeReplies.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/PinYin.h"
#include "ZorShare100/TimeUtil.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

// The widths of the text columns the replies are written to.
constexpr int CodeNameWidth = 40;
// Limits OldSubId and BlockCode, which are refused when longer, and the pinyin of a name, which is
// cut instead.
constexpr int IdWidth = 20;
constexpr int TypeNameWidth = 100;

constexpr int ShanghaiAh = 30;
constexpr int ShenzhenAh = 33;

// Being noreturn, it lets a caller go on after its check as if the value were good, as
// ReadMarketType does when it dereferences the optional.
[[noreturn]] void Refuse(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// A date of the server's, yyyymmdd: one the system handles, or the reply is
// refused, lest a bad server's date be stored and kept.
int CheckedServerDate(std::uint64_t date, const QString& name)
{
    // The range test must come before the cast: 4315207398 is 2^32 + 20240102 and would narrow to
    // the believable date 20240102.
    if (date > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
        !ZorShare100::TTimeUtil::IsLongwordDate(static_cast<int>(date)))
        Refuse(QStringLiteral("%1 is no date: %2").arg(name).arg(date));
    return static_cast<int>(date);
}

// The message holds unsigned 32-bit numbers and the records hold int, so 2147483648 and above is
// refused rather than turned negative.
int ReadInt(const qpl::TDFieldSet& set, const QString& name)
{
    const std::uint32_t value = set.GetUInt32(name);
    if (value > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        Refuse(QStringLiteral("%1 out of range: %2").arg(name).arg(value));
    return static_cast<int>(value);
}

// A text of exactly width characters passes. A longer one refuses the whole reply; it is not
// shortened, since a cut id could match another one.
QString ReadText(const qpl::TDFieldSet& set, const QString& name, int width)
{
    const QString text = set.GetAscii(name);
    if (text.size() > width)
        Refuse(QStringLiteral("%1 longer than %2 characters").arg(name).arg(width));
    return text;
}

// Ids are kept as decimal text without leading zeros, so the same number gives the same text in
// each reply and can be compared as a string.
QString ReadId(const qpl::TDFieldSet& set, const QString& name)
{
    return QString::number(set.GetUInt64(name));
}

double ReadAmount(const qpl::TDFieldSet& set, const QString& name)
{
    const double value = set.GetDecimal(name);
    // A NaN is not less than 0, so the sign test alone would let it through. Zero is accepted.
    if (!std::isfinite(value) || value < 0)
        Refuse(QStringLiteral("%1 is no amount: %2").arg(name).arg(value));
    return value;
}

bool IsSixDigits(const QString& code)
{
    // Compares with '0' to '9' because QChar::isDigit would also take the digits of other scripts.
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString ReadCode(const qpl::TDFieldSet& entry)
{
    const QString code = entry.GetAscii(QStringLiteral("CodeNum"));
    if (!IsSixDigits(code))
        Refuse(QStringLiteral("CodeNum is no six-digit code: %1").arg(code));
    return code;
}

// An unknown server type refuses the whole reply, unlike a known market without code numbers,
// which costs only its own entry.
int ReadMarketType(const qpl::TDFieldSet& entry, const TMarketTypeOf& marketTypeOf)
{
    const std::uint32_t serverType = entry.GetUInt32(QStringLiteral("MarketType"));
    const std::optional<int> marketType = marketTypeOf(serverType);
    if (!marketType)
        Refuse(QStringLiteral("unknown server market type %1").arg(serverType));
    return *marketType;
}

// The code number of an entry's code; nothing (logged) for a market without
// code numbers, whose plain code would take a mainland security's number.
std::optional<int> ReadCodeNum(const qpl::TDFieldSet& entry, int marketType)
{
    // The form of the code is checked before the market is looked at, so a malformed code refuses
    // the reply even where the entry would have been skipped.
    const QString code = ReadCode(entry);
    const int codeNum = GetIntegratedCodeNum(marketType, code);
    // 0 stands for "no code number" here and must not reach a record as if it were one.
    if (codeNum == 0) {
        ZorPlugInterface::WriteDebug(
            QStringLiteral("市场%1无代码编号,跳过代码%2").arg(marketType).arg(code));
        return std::nullopt;
    }
    return codeNum;
}

// "UpType", which only an entry of a changes-only reply carries.
int ReadUpType(const qpl::TDFieldSet& entry, std::uint32_t updateFlag)
{
    // A full list never has the field read, so its absence there is no error. Under any other
    // flag, even an unknown one, the field is required.
    return updateFlag == FullListFlag ? 0 : ReadInt(entry, QStringLiteral("UpType"));
}

// Calls read for every entry of the list, in order; nothing without the list.
template <typename Read>
void ForEachEntry(const qpl::TDFieldSet& set, const QString& list, Read&& read)
{
    // A missing list looks the same as an empty one from here. Readers that must tell them apart
    // test IsHasField themselves before calling.
    if (!set.IsHasField(list))
        return;
    // The sequence is given a name so that it lives as long as the loop over its entries.
    const qpl::TDSequence entries = set.GetSequence(list);
    for (const qpl::TDFieldSet& entry : entries.entries())
        read(entry);
}

bool IsAhType(int marketType)
{
    return marketType == ShanghaiAh || marketType == ShenzhenAh;
}

// Uses RecDate and UpdateFlag of reply, so the caller must have read both before the first entry.
std::optional<TCodelistData> ReadListedCode(const qpl::TDFieldSet& entry, const TMarketTypeOf& marketTypeOf,
                                            const TCodeListReply& reply)
{
    TCodelistData code;
    code.MarketType = ReadMarketType(entry, marketTypeOf);
    const std::optional<int> codeNum = ReadCodeNum(entry, code.MarketType);
    if (!codeNum)
        return std::nullopt;
    code.CodeNum = *codeNum;
    // The width is checked before trimming, so blanks count: 40 letters and one trailing blank are
    // refused.
    code.CodeName = ReadText(entry, QStringLiteral("CodeName"), CodeNameWidth).trimmed();
    // The text code is rebuilt from the number, not copied from the message, so the two agree.
    // Types 30 and 33 have a conversion of their own.
    code.CodeCNum = IsAhType(code.MarketType) ? AHIntCodeNumToStr(code.CodeNum) : IntCodeNumToStr(code.CodeNum);
    code.CodePinYin = ZorShare100::GetPinyin(code.CodeName).left(IdWidth);
    code.RecDate = reply.RecDate;
    // Gives 1 for types 31, 32 and from 34 up, and 0 for the rest: 30 and 33 give 0, 34 gives 1.
    // The zeros are the types 0..30 and 33 whose missing rows a full list deletes.
    code.FileMarket = code.MarketType == 31 || code.MarketType == 32 || code.MarketType >= 34 ? 1 : 0;
    code.CodeType = 1;
    code.UpType = ReadUpType(entry, reply.UpdateFlag);
    return code;
}

// A text of digits read as a number, 0 for any other text (as the server's
// circulation may be).
double NumberOrZero(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && std::isfinite(value) && value >= 0 ? value : 0;
}

std::optional<TPrevCloseRow> ReadPrevClose(const qpl::TDFieldSet& entry, const TMarketTypeOf& marketTypeOf)
{
    TPrevCloseRow row;
    row.MarketType = ReadMarketType(entry, marketTypeOf);
    const std::optional<int> codeNum = ReadCodeNum(entry, row.MarketType);
    if (!codeNum)
        return std::nullopt;
    row.CodeNum = *codeNum;
    // LAST5AV and Circulation are stored as a hundredth of the value sent, so 12345 becomes
    // 123.45. PREVCLOSE is stored as sent.
    row.Last5AV = ReadAmount(entry, QStringLiteral("LAST5AV")) / 100;
    row.PrevClose = ReadAmount(entry, QStringLiteral("PREVCLOSE"));
    // Read as text so that a value that is no number costs only this figure. The two amounts above
    // refuse the whole reply instead.
    row.Circulation = NumberOrZero(entry.GetAscii(QStringLiteral("Circulation"))) / 100;
    return row;
}

}  // namespace

// Catches a toLocal that answers something even for types it does not know. If it maps both 7 and
// 9 to 1, and toServer turns 1 into 7, then 7 is known and 9 is not.
std::optional<int> RoundTripMarketType(std::uint32_t serverType, const std::function<int(int)>& toLocal,
                                       const std::function<int(int)>& toServer)
{
    // Keeps the casts below from turning a large unsigned type into a negative one that might
    // convert back to itself.
    if (serverType > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int marketType = toLocal(static_cast<int>(serverType));
    if (toServer(marketType) != static_cast<int>(serverType))
        return std::nullopt;
    return marketType;
}

std::optional<int> KnownMarketType(std::uint32_t serverType)
{
    return RoundTripMarketType(serverType, ConvertQPLtoZORMarketType, ConvertZORtoQPLMarketType);
}

std::uint32_t ReplyErrCode(const qpl::TDFieldSet& reply)
{
    return reply.GetUInt32(QStringLiteral("ErrCode"));
}

namespace {

// A trading day, yyyymmdd; a publication with any other value is refused.
int ReadTradeDate(const qpl::TDFieldSet& market)
{
    return CheckedServerDate(market.GetUInt32(QStringLiteral("TradeDate")), QStringLiteral("TradeDate"));
}

}  // namespace

TInitPublication ReadInitPublication(const qpl::TDFieldSet& publication)
{
    TInitPublication read;
    read.MessageType = publication.GetAscii(QStringLiteral("MessageType"));
    // Only the comparison ignores case; MessageType keeps the spelling received.
    const QString kind = read.MessageType.toUpper();
    read.Kind = kind == QStringLiteral("PUB_HQINIT_START_V1")    ? TInitNotice::Start
                : kind == QStringLiteral("PUB_HQINIT_FINISH_V1") ? TInitNotice::Finish
                                                                 : TInitNotice::Other;
    // Each entry overwrites the date, so the last one stays, yet a bad date in any entry refuses
    // the publication. This holds for the kind Other too.
    ForEachEntry(publication, QStringLiteral("MarketList"),
                 [&](const qpl::TDFieldSet& market) { read.TradeDate = ReadTradeDate(market); });
    return read;
}

// Splits the stamp by arithmetic: 20240102093005 gives the date 20240102 and the remainder 93005.
// Both halves are checked, and the stamp is returned undivided.
std::uint64_t ReadServerDateTime(const qpl::TDFieldSet& reply)
{
    const QString name = QStringLiteral("ServerDateTimeStamp");
    const std::uint64_t stamp = reply.GetUInt64(name);
    constexpr std::uint64_t DayScale = 1'000'000;
    CheckedServerDate(stamp / DayScale, name);
    // The division loses leading zeros of the time, so 93005 is padded to "093005" before it is
    // parsed. A time such as 246000 is refused.
    if (!QTime::fromString(QString::number(stamp % DayScale).rightJustified(6, u'0'), QStringLiteral("HHmmss")).isValid())
        Refuse(QStringLiteral("%1 is no date-time: %2").arg(name).arg(stamp));
    return stamp;
}

TCodeListReply ReadCodeListReply(const qpl::TDFieldSet& reply, const TMarketTypeOf& marketTypeOf)
{
    TCodeListReply read;
    // The header fields are read before the list because ReadListedCode copies RecDate into each
    // row and lets UpdateFlag decide about UpType.
    read.RecDate = CheckedServerDate(reply.GetUInt32(QStringLiteral("recdate")), QStringLiteral("recdate"));
    read.RecTime = ReadInt(reply, QStringLiteral("recdTime"));
    // 0 when the reply holds the whole list.
    const std::uint32_t lastDate = reply.GetUInt32(QStringLiteral("lastdate"));
    // 0 skips the date check because it is a legal value here; any other value must be a date.
    read.LastDate = lastDate == 0 ? 0 : CheckedServerDate(lastDate, QStringLiteral("lastdate"));
    read.UpdateFlag = reply.GetUInt32(QStringLiteral("updateFlag"));
    ForEachEntry(reply, QStringLiteral("UpCodeList"), [&](const qpl::TDFieldSet& entry) {
        if (std::optional<TCodelistData> code = ReadListedCode(entry, marketTypeOf, read))
            read.Codes.push_back(std::move(*code));
    });
    return read;
}

std::optional<std::vector<TPrevCloseRow>> ReadPrevCloseReply(const qpl::TDFieldSet& reply,
                                                             const TMarketTypeOf& marketTypeOf)
{
    // A reply without the list answers nothing, and the registration then writes no closes. A list
    // that is present but empty gives an empty vector, which SaveCodeUpateTable accepts as a
    // success.
    if (!reply.IsHasField(QStringLiteral("UpCodeList")))
        return std::nullopt;
    std::vector<TPrevCloseRow> rows;
    ForEachEntry(reply, QStringLiteral("UpCodeList"),
                 [&](const qpl::TDFieldSet& entry) {
                     if (const std::optional<TPrevCloseRow> row = ReadPrevClose(entry, marketTypeOf))
                         rows.push_back(*row);
                 });
    return rows;
}

TBoardListReply ReadBoardListReply(const qpl::TDFieldSet& reply)
{
    TBoardListReply read;
    // Must precede the list, as ReadUpType needs the flag for each entry.
    read.UpdateFlag = reply.GetUInt32(QStringLiteral("updateFlag"));
    ForEachEntry(reply, QStringLiteral("UpBlockInfoList"), [&](const qpl::TDFieldSet& entry) {
        TMainCodeType board;
        // This id is a 32-bit field and SubTypeId a 64-bit one, so they need different getters,
        // but both end as decimal text.
        board.MainTypeID = QString::number(entry.GetUInt32(QStringLiteral("MainTypeID")));
        board.SubTypeId = ReadId(entry, QStringLiteral("SubTypeId"));
        board.OldSubId = ReadText(entry, QStringLiteral("OldSubId"), IdWidth);
        board.BlockCode = ReadText(entry, QStringLiteral("BlockCode"), IdWidth);
        board.TypeName = ReadText(entry, QStringLiteral("TypeName"), TypeNameWidth);
        board.UpType = ReadUpType(entry, read.UpdateFlag);
        read.Boards.push_back(std::move(board));
    });
    return read;
}

TMembershipReply ReadMembershipReply(const qpl::TDFieldSet& reply, const TMarketTypeOf& marketTypeOf)
{
    TMembershipReply read;
    read.UpdateFlag = reply.GetUInt32(QStringLiteral("updateFlag"));
    ForEachEntry(reply, QStringLiteral("UpCodeList"), [&](const qpl::TDFieldSet& entry) {
        TRelatedCode code;
        // The market type serves only to find the code number and is not kept in the record.
        const std::optional<int> codeNum = ReadCodeNum(entry, ReadMarketType(entry, marketTypeOf));
        // Leaves the lambda only: this security is dropped with its boards, and the next entry is
        // read.
        if (!codeNum)
            return;
        code.CodeNum = *codeNum;
        code.UpType = ReadUpType(entry, read.UpdateFlag);
        // A security without "UpBlockList" is still recorded, with no board ids. That is enough
        // for UpType 2, which deletes its memberships.
        ForEachEntry(entry, QStringLiteral("UpBlockList"), [&](const qpl::TDFieldSet& board) {
            code.SubTypeIds.push_back(ReadId(board, QStringLiteral("SubTypeId")));
        });
        read.Codes.push_back(std::move(code));
    });
    return read;
}

std::optional<std::vector<TBoardKind>> ReadBoardKindReply(const qpl::TDFieldSet& reply)
{
    if (!reply.IsHasField(QStringLiteral("BaseBlockInfoList")))
        return std::nullopt;
    std::vector<TBoardKind> kinds;
    ForEachEntry(reply, QStringLiteral("BaseBlockInfoList"), [&](const qpl::TDFieldSet& entry) {
        TBoardKind kind;
        // The field widths are the other way round from the board list: here the id that becomes
        // MainTypeID is the 64-bit one.
        kind.MainTypeID = ReadId(entry, QStringLiteral("PID"));
        kind.SubTypeId = QString::number(entry.GetUInt32(QStringLiteral("ID")));
        // The name is optional in this reply; without it TypeName stays empty and the entry is
        // kept.
        if (entry.IsHasField(QStringLiteral("TypeName"))) {
            // This name is read with GetUtf8, so ReadText, which uses GetAscii, cannot serve, and
            // its width check is repeated here.
            kind.TypeName = entry.GetUtf8(QStringLiteral("TypeName"));
            if (kind.TypeName.size() > TypeNameWidth)
                Refuse(QStringLiteral("TypeName longer than %1 characters").arg(TypeNameWidth));
        }
        kinds.push_back(std::move(kind));
    });
    return kinds;
}

}  // namespace QuoteStore
