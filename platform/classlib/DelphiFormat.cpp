/*
 * Turns numbers, dates and argument lists into text by pattern, and reads dates back from text.
 * formatFloat and the f and n conversions of FormatParser both take their digits from
 * toFixedDigits, so they share one rounding rule, and each adds signs and separators itself.
 * toFixedDigits needs a finite value, so both callers deal with infinities and NaN first.
 * formatFloat splits its pattern into sections, picks one by the value's sign and its rounded
 * digits, and lets render write it. formatDateTime and strToDate work on their own, the first
 * replacing runs of letters, the second checking each part before it builds a date.
 */
#include "classlib/DelphiFormat.h"

#include "classlib/ChinaClock.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <string>

namespace classlib {
namespace {

// |value| rounded half away from zero to `decimals` places, as decimal digits.
struct FixedDigits {
    QString integer;   // no leading zeros; empty for zero
    QString fraction;  // exactly `decimals` digits
    bool isZero() const
    {
        return integer.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

// Rounds on the decimal text of 15 significant digits, not on the binary value. 2.675 is stored
// slightly too low, yet prints as 2.67500000000000e+00, so two decimals give 2.68. An infinity or
// NaN would print without an exponent, and stoi would throw.
FixedDigits toFixedDigits(double value, int decimals)
{
    constexpr int significant = 15;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    const std::string text(buffer);
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int pointPos = std::stoi(text.substr(ePos + 1)) + 1;  // digits before the decimal point

    // The number of digits that survive. Below zero the value is under a tenth of the last place
    // and vanishes; at exactly zero the first digit still decides, so 0.05 at one decimal becomes
    // 0.1.
    const int keep = pointPos + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            // The carry runs left over nines and may need a new leading digit: 9.996 at two
            // decimals keeps 999, which turns into 000 and then 1000 with the point one place
            // further right, giving 10.00.
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
                digits[static_cast<size_t>(i)] = '0';
            if (i >= 0)
                ++digits[static_cast<size_t>(i)];
            else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    if (digits.empty() || digits.find_first_not_of('0') == std::string::npos) {
        digits.clear();
        pointPos = 0;
    }

    FixedDigits result;
    // Positions outside the digits read as 0. That supplies the zeros after the point in 0.05,
    // where the index starts below zero, and those that end a number longer than 15 digits.
    const auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? QChar(digits[static_cast<size_t>(i)]) : QChar(u'0');
    };
    for (int i = 0; i < pointPos; ++i)
        result.integer += digitAt(i);
    for (int i = 0; i < decimals; ++i)
        result.fraction += digitAt(pointPos + i);
    while (result.integer.startsWith(u'0'))
        result.integer.remove(0, 1);
    return result;
}

QString groupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // 1234567 has six digits left at index 1 and three at index 4, giving 1,234,567. The test
        // on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Never shortens the text; a width of -1, which stands for an absent precision, leaves it
// unchanged.
QString padLeft(QString text, qsizetype width, QChar fill)
{
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

// ---- FormatFloat ---------------------------------------------------------

// One character of a pattern; quoted characters are literal text.
struct PatternChar {
    QChar c;
    bool quoted = false;

    bool is(char16_t special) const { return !quoted && c == special; }
    bool isPlaceholder() const { return is(u'0') || is(u'#'); }
};
using Section = QList<PatternChar>;

// The pattern's sections "positive;negative;zero", quote marks removed.
QList<Section> splitSections(QStringView pattern)
{
    QList<Section> sections(1);
    // Null outside quotes. Inside, only the same mark closes, so the other mark and semicolons
    // become literal text; a mark left open runs to the end of the pattern.
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull() && c == quote)
            quote = QChar();
        else if (quote.isNull() && (c == u'"' || c == u'\''))
            quote = c;
        else if (quote.isNull() && c == u';')
            sections.append(Section());
        else
            sections.last().append({c, !quote.isNull()});
    }
    return sections;
}

struct SectionLayout {
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    int minFracDigits = 0;
    bool thousands = false;
};

// Counts what render must know before it writes. "#,##0.0#" has four integer placeholders, of
// which only the last is required, and two decimal places, of which one is required.
SectionLayout analyse(const Section& section)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstIntZero = -1;
    for (const PatternChar& p : section) {
        if (p.is(u'.')) {
            afterPoint = true;
        } else if (p.is(u',') && !afterPoint) {
            layout.thousands = true;
        } else if (p.isPlaceholder() && afterPoint) {
            ++layout.fracPlaceholders;
            if (p.is(u'0'))
                layout.minFracDigits = layout.fracPlaceholders;
        } else if (p.isPlaceholder()) {
            if (p.is(u'0') && firstIntZero < 0)
                firstIntZero = layout.intPlaceholders;
            ++layout.intPlaceholders;
        }
    }
    // Every integer placeholder from the first 0 rightwards is a required digit, so "#0##" asks
    // for three.
    if (firstIntZero >= 0)
        layout.minIntDigits = layout.intPlaceholders - firstIntZero;
    return layout;
}

QString render(const Section& section, FixedDigits digits)
{
    const SectionLayout layout = analyse(section);
    // Zeros behind the last required decimal are dropped: 1.50 under "0.0#" becomes 1.5.
    while (digits.fraction.size() > layout.minFracDigits && digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    const QString integer = padLeft(digits.integer, layout.minIntDigits, u'0');
    const QString shownInteger = layout.thousands ? groupThousands(integer) : integer;
    // The first placeholder takes every digit the pattern has no room for.
    const qsizetype offset = integer.size() - layout.intPlaceholders;
    // For 12345 under "00-00" offset is 1: the first placeholder writes 12 and the others 3, 4 and
    // 5, giving 123-45. A short number makes offset negative, and placeholders left of its first
    // digit write nothing.
    const auto integerPiece = [&](qsizetype k) -> QString {
        // Grouped digits no longer line up with the placeholders, so the first one writes the
        // whole number.
        if (layout.thousands)
            return k == 0 ? shownInteger : QString();
        if (k == 0)
            return offset + 1 > 0 ? integer.left(offset + 1) : QString();
        return offset + k >= 0 ? QString(integer[offset + k]) : QString();
    };

    QString out;
    bool afterPoint = false;
    qsizetype intIndex = 0;
    qsizetype fracIndex = 0;
    for (const PatternChar& p : section) {
        if (p.is(u'.') && !afterPoint) {
            afterPoint = true;
            // With no placeholder to carry them, the integer digits go before the point: ".00"
            // writes 12.50 for 12.5.
            if (layout.intPlaceholders == 0)
                out += shownInteger;
            if (!digits.fraction.isEmpty())
                out += u'.';
        } else if (p.is(u',') && !afterPoint) {
            // thousands marker, not printed itself
        } else if (p.isPlaceholder() && !afterPoint) {
            out += integerPiece(intIndex++);
        } else if (p.isPlaceholder()) {
            if (fracIndex < digits.fraction.size())
                out += digits.fraction[fracIndex++];
        } else {
            out += p.c;
        }
    }
    // Zero has no integer digits, so a zero section holding only '-' prints just the dash.
    if (!afterPoint && layout.intPlaceholders == 0)
        out += shownInteger;
    return out;
}

// What the number conversions write for values that have no digits.
QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString generalFloat(double value)
{
    // Upper case gives the exponent as E and makes Qt's inf and nan match nonFiniteText.
    return QString::number(value, 'g', 15).toUpper();
}

// ---- Format --------------------------------------------------------------

class FormatParser {
public:
    FormatParser(QStringView pattern, std::initializer_list<FormatArg> args)
        : pattern_(pattern), args_(args.begin(), args.end())
    {
    }

    // Reading uses up pos_ and argIndex_, so a parser is good for one run.
    QString run()
    {
        QString out;
        while (pos_ < pattern_.size()) {
            const QChar c = pattern_[pos_++];
            if (c != u'%')
                out += c;
            else if (pos_ < pattern_.size() && pattern_[pos_] == u'%')
                out += pattern_[pos_++];
            else
                out += conversion();
        }
        return out;
    }

private:
    QString conversion()
    {
        const qsizetype start = pos_ - 1;
        int number = readNumber();
        // The first number is an index only if a colon follows, otherwise the width. Counting goes
        // on from the index: in "%1:s %s" the second conversion takes argument 2.
        if (peek() == u':') {
            ++pos_;
            argIndex_ = number < 0 ? 0 : number;
            number = readNumber();
        }
        // The comma expression steps over the minus sign as part of the test, so that the width
        // behind it is read next.
        const bool leftAlign = number < 0 && peek() == u'-' && (++pos_, true);
        int width = number >= 0 ? number : readNumber();
        int precision = -1;
        if (peek() == u'.') {
            ++pos_;
            precision = readNumber();
        }
        if (pos_ >= pattern_.size())
            fail(start);
        const QChar type = pattern_[pos_++].toLower();
        const QString text = convert(type, precision, start);
        if (width < 0 || text.size() >= width)
            return text;
        const QString fill(width - text.size(), u' ');
        return leftAlign ? text + fill : fill + text;
    }

    QString convert(QChar type, int precision, qsizetype start)
    {
        const auto& arg = nextArg(start);
        if (type == u's') {
            const auto* text = std::get_if<QString>(&arg);
            if (!text)
                fail(start);
            return precision >= 0 ? text->left(precision) : *text;
        }
        if (type == u'd' || type == u'u' || type == u'x') {
            const auto* integer = std::get_if<std::int64_t>(&arg);
            if (!integer)
                fail(start);
            return integerText(type, *integer, precision);
        }
        if (type == u'f' || type == u'n') {
            double value = 0;
            if (const auto* d = std::get_if<double>(&arg))
                value = *d;
            else if (const auto* i = std::get_if<std::int64_t>(&arg))
                value = static_cast<double>(*i);
            else
                fail(start);
            if (!std::isfinite(value))
                return nonFiniteText(value);
            const FixedDigits digits = toFixedDigits(value, precision < 0 ? 2 : precision);
            // FixedDigits leaves the integer part of 0.5 empty, but these conversions write a 0
            // before the point.
            QString integer = digits.integer.isEmpty() ? QStringLiteral("0") : digits.integer;
            if (type == u'n')
                integer = groupThousands(integer);
            const QString sign = value < 0 && !digits.isZero() ? QStringLiteral("-") : QString();
            return sign + integer + (digits.fraction.isEmpty() ? QString() : u'.' + digits.fraction);
        }
        fail(start);
    }

    static QString integerText(QChar type, std::int64_t value, int precision)
    {
        QString digits;
        QString sign;
        if (type == u'd') {
            // Negating after the cast to unsigned gives the lowest 64-bit value its magnitude;
            // negating it as signed would overflow.
            digits = QString::number(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
            if (value < 0)
                sign = QStringLiteral("-");
        } else {
            // Negative 32-bit values read as their unsigned bit pattern.
            const std::uint64_t bits = value < 0 && value >= INT32_MIN ? static_cast<std::uint32_t>(value)
                                                                       : static_cast<std::uint64_t>(value);
            digits = QString::number(bits, type == u'x' ? 16 : 10).toUpper();
        }
        // The sign goes on after the padding and does not count as a digit: -7 with precision 4
        // becomes -0007.
        return sign + padLeft(digits, precision, u'0');
    }

    const std::variant<std::int64_t, double, QString>& nextArg(qsizetype start)
    {
        if (argIndex_ >= static_cast<int>(args_.size()))
            fail(start);
        return args_[static_cast<size_t>(argIndex_++)].value();
    }

    int readNumber()
    {
        // Each '*' uses up an argument ahead of the one converted: "%*.*f" with 8, 2 and 3.14159
        // writes 3.14 after four spaces.
        if (peek() == u'*') {
            ++pos_;
            const auto& arg = nextArg(pos_ - 1);
            const auto* value = std::get_if<std::int64_t>(&arg);
            if (!value)
                fail(pos_ - 1);
            return static_cast<int>(*value);
        }
        int value = -1;
        while (peek().isDigit()) {
            value = (value < 0 ? 0 : value * 10) + pattern_[pos_++].digitValue();
            // Checked at each digit, so the next multiplication by ten cannot overflow.
            if (value > 1'000'000)
                fail(pos_);
        }
        return value;
    }

    QChar peek() const { return pos_ < pattern_.size() ? pattern_[pos_] : QChar(); }

    // Must not return: convert dereferences its argument pointers right after the checks that call
    // this.
    [[noreturn]] void fail(qsizetype start) const
    {
        throw ConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument")
                               .arg(pattern_.mid(start).left(8))
                               .toStdString());
    }

    QStringView pattern_;
    std::vector<FormatArg> args_;
    qsizetype pos_ = 0;
    int argIndex_ = 0;
};

// ---- FormatDateTime -------------------------------------------------------

QString dateTimeToken(QChar letter, qsizetype count, bool minutesContext, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const auto number = [](int value, int width) { return padLeft(QString::number(value), width, u'0'); };
    // Runs longer than a letter's widest form fall back to it, so mmmm still gives a two-digit
    // month.
    switch (letter.unicode()) {
    case u'y':
        return count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
    case u'm':
        if (minutesContext)
            return number(time.minute(), count >= 2 ? 2 : 1);
        return number(date.month(), count >= 2 ? 2 : 1);
    case u'd':
        return number(date.day(), count >= 2 ? 2 : 1);
    case u'h':
        return number(time.hour(), count >= 2 ? 2 : 1);
    case u'n':
        return number(time.minute(), count >= 2 ? 2 : 1);
    case u's':
        return number(time.second(), count >= 2 ? 2 : 1);
    case u'z':
        return number(time.msec(), count >= 3 ? 3 : 1);
    default:
        return QString(count, letter);
    }
}

// ---- StrToDate ----------------------------------------------------------------

int expandYear(QStringView digits)
{
    const int year = digits.toInt();
    // The number of digits decides, not the value: 13 becomes 2013 and 50 becomes 1950, but 0013
    // stays year 13.
    if (digits.size() > 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

}  // namespace

QString formatFloat(QStringView pattern, double value)
{
    if (pattern.isEmpty() || std::isnan(value) || std::isinf(value))
        return generalFloat(value);
    const QList<Section> sections = splitSections(pattern);
    // Goes by the sign before rounding; an empty second section leaves negative values to the
    // first.
    const bool useNegativeSection = value < 0 && sections.size() > 1 && !sections[1].isEmpty();
    const Section& section = useNegativeSection ? sections[1] : sections[0];
    const FixedDigits digits = toFixedDigits(value, analyse(section).fracPlaceholders);

    // Tests the rounded digits, so 0.004 under "0.00;-0.00;'-'" writes the dash.
    if (digits.isZero() && sections.size() > 2 && !sections[2].isEmpty())
        return render(sections[2], toFixedDigits(0, analyse(sections[2]).fracPlaceholders));
    // A negative section brings its own marks: -1.5 under "0.0;(0.0)" writes (1.5) without a minus
    // sign.
    const bool showSign = value < 0 && !useNegativeSection && !digits.isZero();
    return (showSign ? QStringLiteral("-") : QString()) + render(section, digits);
}

QString format(QStringView pattern, std::initializer_list<FormatArg> args)
{
    return FormatParser(pattern, args).run();
}

QString formatDateTime(QStringView pattern, const QDateTime& moment)
{
    static const QString tokenLetters = QStringLiteral("ymdhnsz");
    QString out;
    bool afterHour = false;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern[pos];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, pos + 1);
            // An unclosed quote takes the rest of the pattern; pos then lands past the end and the
            // loop stops.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(pos + 1, stop - pos - 1);
            pos = stop + 1;
            continue;
        }
        const QChar letter = c.toLower();
        if (!tokenLetters.contains(letter)) {
            out += c;
            ++pos;
            continue;
        }
        qsizetype count = 0;
        while (pos + count < pattern.size() && pattern[pos + count].toLower() == letter)
            ++count;
        out += dateTimeToken(letter, count, afterHour && letter == u'm', moment);
        // Literals skip this line, so in "yyyy-mm-dd hh:mm" the colon leaves the flag set and the
        // second mm reads as minutes.
        afterHour = letter == u'h';
        pos += count;
    }
    return out;
}

QDate strToDate(QStringView text)
{
    const auto fail = [&] {
        return ConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    };
    const QStringView trimmed = text.trimmed();
    const QChar separator = trimmed.contains(u'/') ? u'/' : u'-';
    const QList<QStringView> parts = trimmed.split(separator);
    // One to four ASCII digits in each part, so the toInt calls cannot fail. Mixed separators end
    // here too: "2013/9-9" leaves a part "9-9".
    const bool allDigits = std::all_of(parts.begin(), parts.end(), [](QStringView part) {
        return !part.isEmpty() && part.size() <= 4 &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    if (!allDigits || parts.size() < 2 || parts.size() > 3)
        throw fail();
    const bool hasYear = parts.size() == 3;
    const int year = hasYear ? expandYear(parts[0]) : chinaToday().year();
    const QStringView month = parts[hasYear ? 1 : 0];
    const QStringView day = parts[hasYear ? 2 : 1];
    // Refuses text with the year last, such as 9-9-2013, whose day part has four digits.
    if (month.size() > 2 || day.size() > 2)
        throw fail();
    // QDate knows the calendar, so 2013-2-30 is invalid, as is "2-29" when the current year is not
    // a leap year.
    const QDate date(year, month.toInt(), day.toInt());
    if (!date.isValid())
        throw fail();
    return date;
}

}  // namespace classlib
