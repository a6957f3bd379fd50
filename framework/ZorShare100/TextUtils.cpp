/*
 * Turns codes, versions, dates and floating-point figures into text or integers, and rewrites HTML
 * and full-width text by table lookup. The character tables are built once, on first use, by
 * decoding GBK byte pairs, and are only read afterwards. DateDiff goes through the class library's
 * day numbers, so it reads a calendar field of a difference instead of counting elapsed units. The
 * float conversions share truncatedToInt, which keeps each result inside int; the amount and
 * volume versions differ just in the divisor list they hand to scaledToInteger.
 */
#include "ZorShare100/TextUtils.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Gbk.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>

namespace ZorShare100 {
namespace {

using Replacement = std::pair<QLatin1StringView, QLatin1StringView>;

constexpr QLatin1StringView kCrLf("\r\n");
constexpr QLatin1StringView kTwoSpaces("  ");

// Applied in this order, each to every occurrence in any letter case.
constexpr std::array kHtmlReplacements{
    Replacement{QLatin1StringView("\r"), QLatin1StringView("")},
    Replacement{QLatin1StringView("&#35;"), QLatin1StringView("#")},
    Replacement{QLatin1StringView("&#59;"), QLatin1StringView(";")},
    Replacement{QLatin1StringView("&nbsp;"), QLatin1StringView(" ")},
    // The whole entity first, so that its ampersand goes with it.
    Replacement{QLatin1StringView("&#39;"), QLatin1StringView("'")},
    Replacement{QLatin1StringView("#39;"), QLatin1StringView("'")},
    Replacement{QLatin1StringView("&#92;"), QLatin1StringView("\\")},
    Replacement{QLatin1StringView("<br>"), kCrLf},
    Replacement{QLatin1StringView("<br/>"), kCrLf},
    Replacement{QLatin1StringView("<br />"), kCrLf},
    Replacement{QLatin1StringView("br/"), kCrLf},
    Replacement{QLatin1StringView("&lt;"), QLatin1StringView("<")},
    Replacement{QLatin1StringView("&gt;"), QLatin1StringView(">")},
    Replacement{QLatin1StringView("&#38;"), QLatin1StringView("&")},
    Replacement{QLatin1StringView("&#1048766;"), kTwoSpaces},
    Replacement{QLatin1StringView("&#1048698;"), kTwoSpaces},
    Replacement{QLatin1StringView("&#1048715;"), kTwoSpaces},
};

constexpr unsigned char kFullWidthRow = 0xA3;
constexpr unsigned char kFirstTrailByte = 0xA1;
constexpr unsigned char kLastTrailByte = 0xFE;
constexpr unsigned char kFullWidthOffset = 0x80;
constexpr char kFullWidthSpaceGbk[] = "\xA1\xA1";
const QLatin1StringView kThreeSpaces("   ");

QChar gbkCharacter(unsigned char lead, unsigned char trail)
{
    const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
    // at(0) needs the pair to decode to at least one character, so callers must pass a valid GBK
    // pair.
    return classlib::fromGbk(QByteArrayView(bytes, 2)).at(0);
}

QChar fullWidthForm(char ascii)
{
    // By default the trail byte is the ASCII code plus 0x80: 'A' is 0x41 and gives 0xC1. The three
    // signs above the default come from row 0xA1, which fullToHalfWidth does not cover, so
    // SbctoDbc does not turn them back.
    switch (ascii) {
    case '~': return gbkCharacter(0xA1, 0xAB);
    case '$': return gbkCharacter(0xA1, 0xE7);
    case '.': return gbkCharacter(0xA1, 0xA3);
    default: return gbkCharacter(kFullWidthRow, static_cast<unsigned char>(ascii) + kFullWidthOffset);
    }
}

const QHash<QChar, QChar>& halfToFullWidth()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> pairs;
        for (char ascii = '!'; ascii <= '~'; ++ascii) {
            // Characters without an entry, these two and the space among them, come through
            // DbctoSbc unchanged because the lookup defaults to the character itself.
            if (ascii != '@' && ascii != '*')
                pairs.insert(QLatin1Char(ascii), fullWidthForm(ascii));
        }
        return pairs;
    }();
    return table;
}

// The characters of GBK row 0xA3 and the ASCII characters they stand for.
const QHash<QChar, QChar>& fullToHalfWidth()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> pairs;
        for (int trail = kFirstTrailByte; trail <= kLastTrailByte; ++trail)
            pairs.insert(gbkCharacter(kFullWidthRow, trail), QLatin1Char(static_cast<char>(trail - kFullWidthOffset)));
        return pairs;
    }();
    return table;
}

// Kept apart from fullToHalfWidth because that table maps one character to one, while this
// character becomes three.
QChar fullWidthSpace()
{
    static const QChar space = classlib::fromGbk(kFullWidthSpaceGbk).at(0);
    return space;
}

// The class library's Trim: characters up to ' ' removed at both ends.
QString trimControlsAndBlanks(const QString& text)
{
    // Unlike QString::trimmed, this also strips controls such as U+0001 and keeps a full-width
    // space at either end.
    const auto isBlank = [](QChar c) { return c.unicode() <= u' '; };
    const auto first = std::ranges::find_if_not(text, isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // In a wholly blank text first stands at the end and last at the beginning, which gives an
    // empty string.
    return first < last ? QString(first, last - first) : QString();
}

// Names are compared with case: "M" is the month, "mm" the minute.
struct DatePart {
    QLatin1StringView name;
    int (*field)(const QDateTime&);
};

constexpr std::array kDateParts{
    DatePart{QLatin1StringView("Y"), [](const QDateTime& m) { return m.date().year(); }},
    DatePart{QLatin1StringView("M"), [](const QDateTime& m) { return m.date().month(); }},
    DatePart{QLatin1StringView("D"), [](const QDateTime& m) { return m.date().day(); }},
    DatePart{QLatin1StringView("hh"), [](const QDateTime& m) { return m.time().hour(); }},
    DatePart{QLatin1StringView("mm"), [](const QDateTime& m) { return m.time().minute(); }},
    DatePart{QLatin1StringView("ss"), [](const QDateTime& m) { return m.time().second(); }},
};

constexpr std::uint32_t kDefaultVersion = 16777216;  // 1.0.0.0
constexpr double kIntegerLimit = 2147483647.0;
constexpr std::array kAmountDivisors{1.0, 1e4, 1e8};
constexpr std::array kVolumeDivisors{1.0, 1e2, 1e6, 1e10};

int truncatedToInt(double value)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

int scaledToInteger(double value, std::span<const double> divisors, int& scale)
{
    std::size_t step = 0;
    // Stops at the last divisor even if the quotient is still too large; truncatedToInt then
    // saturates. An amount of 3000000000 is over the limit with divisor 1, so it becomes 300000
    // with scale 2; the same volume becomes 30000000 with scale 2.
    while (step + 1 < divisors.size() && value / divisors[step] >= kIntegerLimit)
        ++step;
    scale = static_cast<int>(step) + 1;
    return truncatedToInt(value / divisors[step] + 0.5);
}

}  // namespace

QString FormatCodeNum(int code)
{
    // Widened before abs because the smallest int has no positive counterpart in int. Numbers
    // longer than 8 digits are not cut.
    return QString::number(std::abs(static_cast<qint64>(code))).rightJustified(8, u'0');
}

QString HtmlToText(const QString& html)
{
    QString text = html;
    // Each pass sees the output of the earlier ones, so the table's order matters. Carriage
    // returns go first, or the "\r\n" made from the tags would lose theirs. "br/" follows "<br/>",
    // which would otherwise leave its angle brackets behind. "&#38;" follows "&lt;", so "&#38;lt;"
    // ends as "&lt;" and is not decoded twice.
    for (const auto& [from, to] : kHtmlReplacements)
        text.replace(from, to, Qt::CaseInsensitive);
    return text;
}

QString SbctoDbc(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == fullWidthSpace())
            result += kThreeSpaces;
        else
            result += fullToHalfWidth().value(c, c);
    }
    return result;
}

QString DbctoSbc(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = halfToFullWidth().value(c, c);
    return trimControlsAndBlanks(result);
}

int DateDiff(const QString& part, const QDateTime& date1, const QDateTime& date2)
{
    const auto selected = std::ranges::find(kDateParts, part, &DatePart::name);
    if (selected == kDateParts.end() || !date1.isValid() || !date2.isValid())
        return 0;
    // Equal moments give day number 0, which is 1899-12-30, so "D" yields 30. Ten days apart gives
    // 1900-01-09, so "D" yields 9.
    const QDateTime difference =
        classlib::fromDelphiDateTime(classlib::toDelphiDateTime(date1) - classlib::toDelphiDateTime(date2));
    return difference.isValid() ? selected->field(difference) : 0;
}

QString VersionToStr(std::uint32_t version)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version >> 24)
        .arg((version >> 16) & 0xFF)
        .arg((version >> 8) & 0xFF)
        .arg(version & 0xFF);
}

std::uint32_t StrToVersion(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return kDefaultVersion;
    std::array<std::uint32_t, 4> numbers{};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // An empty part, as in "1..2.3", fails here and gives the default version.
        numbers[i] = static_cast<std::uint32_t>(parts[i].toInt(&ok));
        if (!ok)
            return kDefaultVersion;
    }
    return (numbers[0] << 24) + (numbers[1] << 16) + numbers[2] * 256 + numbers[3];
}

QString NowFmtDT()
{
    return FmtEngDT(classlib::chinaNow());
}

QString FmtEngDT(const QDateTime& dateTime)
{
    // In this Delphi-style pattern "nn" stands for minutes, since "mm" is the month.
    return classlib::formatDateTime(u"yyyy-mm-dd hh:nn:ss", dateTime);
}

int SingleInteger(float value)
{
    // The sum is made in double because a float may not hold the half: 8388609 + 0.5 would round
    // to 8388610 in float.
    return truncatedToInt(static_cast<double>(value) + 0.5);
}

int Single1000Int(float value)
{
    // The added half thousandth absorbs float error: 2.3 is stored slightly below 2.3 and would
    // truncate to 2299, but gives 2300 here.
    return truncatedToInt((static_cast<double>(value) + 0.0005) * 1000);
}

int AmountSingleToInteger(float value, int& scale)
{
    return scaledToInteger(value, kAmountDivisors, scale);
}

int VolumeSingleToInteger(float value, int& scale)
{
    return scaledToInteger(value, kVolumeDivisors, scale);
}

}  // namespace ZorShare100
