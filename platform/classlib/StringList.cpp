/*
 * Writes a string list as one line of text, reads such a line back, and looks up "name=value"
 * lines. Both reading functions run the same single-pass reader, which moves one position forward
 * through a view of the text; they differ only in whether blanks separate items. Writer and reader
 * must agree on what is blank and on doubled quotes, or a list would not survive the round trip.
 */
#include "classlib/StringList.h"

#include <algorithm>

namespace classlib {
namespace {

// Takes in every control character as well as the space, but not the no-break space (U+00A0).
bool isBlank(QChar c) { return c <= u' '; }

// The class library reads the text as a C string: a NUL ends it.
QStringView upToNul(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar::Null);
    return nul < 0 ? text : text.first(nul);
}

QString quoted(const QString& item, QChar quote)
{
    const QString single(quote);
    // Works on a copy, since replace changes the string in place: a"b becomes "a""b".
    return single + QString(item).replace(single, single + single) + single;
}

class DelimitedTextReader {
public:
    // A strict reader takes blanks as part of the items: only the delimiter separates them.
    DelimitedTextReader(QStringView text, QChar delimiter, QChar quote, bool strict)
        : text_(upToNul(text)),
          delimiter_(delimiter),
          quote_(quote),
          strict_(strict)
    {
    }

    QStringList items()
    {
        QStringList items;
        skipBlanks();
        // Each turn moves on: an item that starts at a delimiter is empty, and the delimiter is
        // then consumed below. A closing quote also ends an item without a delimiter, so "a"b
        // gives a and b.
        while (!atEnd()) {
            items << (current() == quote_ ? quotedItem() : plainItem());
            skipBlanks();
            if (!atEnd() && current() == delimiter_) {
                // The loop ends with the text, so the empty item after a last delimiter is added
                // here: "a," without its quotes gives a and an empty item.
                if (pos_ + 1 == text_.size())
                    items << QString();
                ++pos_;
                skipBlanks();
            }
        }
        return items;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    QChar current() const { return text_[pos_]; }

    bool separates(QChar c) const { return c == delimiter_ || (!strict_ && isBlank(c)); }

    void skipBlanks()
    {
        while (!strict_ && !atEnd() && isBlank(current()))
            ++pos_;
    }

    QString plainItem()
    {
        const qsizetype start = pos_;
        while (!atEnd() && !separates(current()))
            ++pos_;
        return text_.sliced(start, pos_ - start).toString();
    }

    QString quotedItem()
    {
        QString item;
        ++pos_;
        for (;;) {
            const qsizetype closing = text_.indexOf(quote_, pos_);
            if (closing < 0) {
                item += text_.sliced(pos_);
                pos_ = text_.size();
                return item;
            }
            item += text_.sliced(pos_, closing - pos_);
            pos_ = closing + 1;
            // A second quote right after the closing one stands for a quote in the item, and
            // reading goes on: "a""b" gives a"b.
            if (atEnd() || current() != quote_)
                return item;
            item += quote_;
            ++pos_;
        }
    }

    // Only a view: the caller's text must outlive the reader.
    QStringView text_;
    QChar delimiter_;
    QChar quote_;
    bool strict_;
    qsizetype pos_ = 0;
};

}  // namespace

QString delimitedText(const QStringList& items, QChar delimiter, QChar quote)
{
    // Joined plainly, this list would give an empty text, which reads back as no items at all.
    if (items.size() == 1 && items.front().isEmpty())
        return QString(2, quote);
    const auto needsQuotes = [&](const QString& item) {
        return std::ranges::any_of(item, [&](QChar c) { return isBlank(c) || c == quote || c == delimiter; });
    };
    QStringList written;
    written.reserve(items.size());
    for (const QString& item : items)
        written << (needsQuotes(item) ? quoted(item, quote) : item);
    return written.join(delimiter);
}

QStringList fromDelimitedText(QStringView text, QChar delimiter, QChar quote)
{
    return DelimitedTextReader(text, delimiter, quote, false).items();
}

QStringList fromStrictDelimitedText(QStringView text, QChar delimiter, QChar quote)
{
    return DelimitedTextReader(text, delimiter, quote, true).items();
}

QString valueOf(const QStringList& lines, QStringView name)
{
    for (const QString& line : lines) {
        const qsizetype separator = line.indexOf(u'=');
        // A line without '=' never matches, even when it equals the name.
        if (separator >= 0 && QStringView(line).first(separator).compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(separator + 1);
    }
    return {};
}

QString nameOf(QStringView line)
{
    const qsizetype separator = line.indexOf(u'=');
    return separator < 0 ? QString() : line.first(separator).toString();
}

}  // namespace classlib
