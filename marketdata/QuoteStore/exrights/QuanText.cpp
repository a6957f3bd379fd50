/*
 * Turns comma-separated text lines into ex-rights events, one event per line and in the order of
 * the lines. Each line is cut into seven fields, which are then converted and range-checked by
 * position. There is no recovery for a single line: an exception from one of them abandons the
 * whole list.
 */
#include "QuoteStore/exrights/detail/QuanText.h"

#include "QuoteStore/exrights/detail/QuanValues.h"

#include "classlib/DelphiFormat.h"

namespace QuoteStore {

namespace {

constexpr int fieldCount = 7;
constexpr qsizetype restLimit = 100;

// Six times the text up to the first comma, the rest cut to 100 characters
// after each; the last field is what remains.
QStringList splitFields(QString line)
{
    QStringList fields;
    for (int i = 0; i < fieldCount - 1; ++i) {
        // Without a comma the field is empty and the rest of the line stays as it is, so every
        // later field but the last is empty as well. A line with fewer than six commas therefore
        // fails at the latest on its empty rights price.
        const qsizetype comma = line.indexOf(u',');
        fields << (comma < 0 ? QString() : line.left(comma));
        line = line.mid(comma + 1, restLimit);
    }
    fields << line;
    return fields;
}

// An integer field; 0 when it is no number.
int integerOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

float amountField(const QString& text, const char* name)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw classlib::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return QuanAmountValue(value, QString::fromUtf8(name));
}

TQuanDataItem eventFromLine(const QString& line)
{
    const QStringList f = splitFields(line);
    TQuanDataItem event{};
    event.QuanDate = QuanDateValue(integerOrZero(f[0]), QStringLiteral("QuanDate"));
    event.QuanBonus = amountField(f[1], "QuanBonus");
    event.QuanTransfer = amountField(f[2], "QuanTransfer");
    event.QuanCash = amountField(f[3], "QuanCash");
    event.QuanRights = amountField(f[4], "QuanRights");
    event.QuanRightsPrice = amountField(f[5], "QuanRightsPrice");
    event.QuanTextMark = integerOrZero(f[6]) == 1 ? 1 : 0;
    return event;
}

}  // namespace

TQuanData QuanDataFromLines(const QStringList& lines)
{
    TQuanData events;
    events.reserve(lines.size());
    for (const QString& line : lines)
        events.push_back(eventFromLine(line));
    return events;
}

}  // namespace QuoteStore
