/*
 * Recognises the command in an address and unpacks the login answer. LoginAnswerOf takes the text
 * after the login prefix, splits it into pairs and sends the name through DecodeAnswerName. That
 * decoder scans the value once and feeds plain runs, bytes and UTF-16 units to TUtf8Name, which
 * gathers them as UTF-8 and converts them at the end, so a character spread over several "%XX"
 * comes out whole.
 */
#include "L1Login/otherlogin/LoginAnswer.h"

#include "ZorControl/general/web/PageCommands.h"

#include <QByteArray>
#include <QStringView>

namespace L1Login {
namespace {

const QString LoginPrefix = QStringLiteral("http://ktlv.login/?");
const QString ClosePrefix = QStringLiteral("http://ktlv.close/?");
const QString OpenPrefix = QStringLiteral("http://ktlv.open/?");

constexpr qsizetype UnitDigits = 4;
constexpr qsizetype ByteDigits = 2;
const QByteArray Replacement = QByteArrayLiteral("\xEF\xBF\xBD");

// The value of exactly `count` hexadecimal digits at the start of the text;
// none when the text is shorter or one of them is no digit.
std::optional<char32_t> hexValue(QStringView text, qsizetype count)
{
    // first(count) below requires that many characters.
    if (text.size() < count)
        return std::nullopt;
    char32_t value = 0;
    for (const QChar c : text.first(count)) {
        const char16_t u = c.unicode();
        const int digit = u >= u'0' && u <= u'9'   ? u - u'0'
                          : u >= u'a' && u <= u'f' ? u - u'a' + 10
                          : u >= u'A' && u <= u'F' ? u - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        // "4E2D" grows as 4, 78, 1250, 20013.
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

// The UTF-8 bytes of a decoded name. A high surrogate waits for the low one
// that may follow it; alone, either stands for U+FFFD.
class TUtf8Name {
public:
    void appendText(QStringView text)
    {
        // An empty run must not flush: in "%uD83D%uDE00" one lies between the two units, and
        // flushing there would split the pair.
        if (text.isEmpty())
            return;
        flushSurrogate();
        bytes_ += text.toUtf8();
    }
    void appendByte(char32_t byte)
    {
        flushSurrogate();
        bytes_ += static_cast<char>(byte);
    }
    void appendUnit(char16_t unit)
    {
        if (QChar::isLowSurrogate(unit) && highSurrogate_) {
            // D83D and DE00 combine to U+1F600, stored as four UTF-8 bytes.
            const char32_t pair = QChar::surrogateToUcs4(highSurrogate_, unit);
            highSurrogate_ = 0;
            bytes_ += QString::fromUcs4(&pair, 1).toUtf8();
            return;
        }
        // Whatever is not the awaited low surrogate ends the wait: of two high ones in a row, the
        // first becomes U+FFFD and the second waits.
        flushSurrogate();
        if (QChar::isHighSurrogate(unit))
            highSurrogate_ = unit;
        else if (QChar::isLowSurrogate(unit))
            bytes_ += Replacement;
        else
            bytes_ += QString(QChar(unit)).toUtf8();
    }
    QString text()
    {
        // A high surrogate at the very end has no partner left to wait for.
        flushSurrogate();
        return QString::fromUtf8(bytes_);
    }

private:
    void flushSurrogate()
    {
        if (highSurrogate_)
            bytes_ += Replacement;
        highSurrogate_ = 0;
    }

    QByteArray bytes_;
    char16_t highSurrogate_ = 0;
};

}  // namespace

TOtherLoginCommand OtherLoginCommandOf(const QString& address)
{
    if (address.contains(LoginPrefix))
        return TOtherLoginCommand::Login;
    if (address.contains(ClosePrefix))
        return TOtherLoginCommand::Close;
    if (address.contains(OpenPrefix))
        return TOtherLoginCommand::Open;
    return TOtherLoginCommand::None;
}

std::optional<TOtherLoginAnswer> LoginAnswerOf(const QString& address)
{
    const std::optional<QString> text = ZorControl::PageCommandText(address, LoginPrefix);
    if (!text)
        return std::nullopt;
    const QHash<QString, QString> pairs = ZorControl::PageCommandPairs(*text);
    TOtherLoginAnswer answer;
    // A name missing from the pairs leaves its field empty; the answer is still returned.
    answer.uin = pairs.value(QStringLiteral("uin"));
    answer.loginType = pairs.value(QStringLiteral("login_type"));
    answer.ticket = pairs.value(QStringLiteral("ticket"));
    answer.accessToken = pairs.value(QStringLiteral("access_token"));
    answer.nickname = DecodeAnswerName(pairs.value(QStringLiteral("name")));
    return answer;
}

QString DecodeAnswerName(const QString& value)
{
    TUtf8Name name;
    const QStringView text(value);
    // Start of the plain run not yet handed over; the run is passed on in one piece when an escape
    // or the end is reached.
    qsizetype plainFrom = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c != u'%' && c != u'+') {
            ++at;
            continue;
        }
        name.appendText(text.sliced(plainFrom, at - plainFrom));
        if (c == u'+') {
            name.appendByte(' ');
            ++at;
        } else if (at + 1 < text.size() && text[at + 1] == u'u') {
            // The index is in range even when "u" is the last character: the slice is then empty
            // and hexValue gives nothing.
            const QStringView digits = text.sliced(at + 2);
            if (const auto unit = hexValue(digits, UnitDigits); unit && *unit > 0)
                name.appendUnit(static_cast<char16_t>(*unit));
            // Skips the full width whether or not the digits converted: "%uZZ12ab" leaves "ab".
            // The minimum stops at the end for a sequence cut short, such as "%u4E".
            at = std::min(text.size(), at + 2 + UnitDigits);
        } else {
            const QStringView digits = text.sliced(at + 1);
            // Two digits give at most 255, so the value fits the single byte that is stored; zero
            // is dropped.
            if (const auto byte = hexValue(digits, ByteDigits); byte && *byte > 0)
                name.appendByte(*byte);
            at = std::min(text.size(), at + 1 + ByteDigits);
        }
        plainFrom = at;
    }
    // The run after the last escape, or the whole value when it has none.
    name.appendText(text.sliced(plainFrom));
    return name.text();
}

}  // namespace L1Login
