/*
 * Turns the configured index lines into records and derives from them what the status bar asks for
 * and shows. FromLines parses the lines once, and the other methods only read the result. Codes
 * are kept as text with their leading zeros, while the rotation and the lookup work with code
 * numbers, so the two forms must convert back and forth.
 */
#include "StatusBarL2/statebar/IndexConfig.h"

#include <algorithm>

namespace StatusBarL2 {
namespace {

const QStringList DefaultLines = {QStringLiteral("1=上证,000001,19"), QStringLiteral("1=深证,399001,9"),
                                  QStringLiteral("2=沪深,000300,19")};

// A bar shows a handful of indices; more lines than this are not read.
constexpr qsizetype MostLines = 100;

constexpr int DefaultRotationCode = 300;
const QString ShenzhenMarketType = QStringLiteral("9");

TIndexLine ParseLine(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    // Without "=", equals is -1, so the whole line is split into fields and the row is 0. value()
    // gives an empty string for a field that is absent, so a short line still parses.
    const QStringList fields = line.sliced(equals + 1).split(u',');
    TIndexLine parsed;
    parsed.Row = equals < 0 ? 0 : line.first(equals).trimmed().toInt();
    parsed.Name = fields.value(0).trimmed();
    parsed.Code = fields.value(1).trimmed();
    parsed.MarketType = fields.value(2).trimmed();
    return parsed;
}

}  // namespace

TIndexConfig TIndexConfig::FromLines(const QStringList& lines)
{
    TIndexConfig config;
    const bool useDefaults = lines.isEmpty();
    for (const QString& line : (useDefaults ? DefaultLines : lines.first(std::min(lines.size(), MostLines))))
        config.lines_.push_back(ParseLine(line));
    if (!useDefaults) {
        // The list cannot be empty here, as at least one line was parsed, so highest can be
        // dereferenced.
        const auto highest = std::ranges::max_element(config.lines_, {}, &TIndexLine::Row);
        config.highestRow_ = highest->Row;
    }
    return config;
}

QStringList TIndexConfig::RotationList() const
{
    QStringList codes;
    for (const TIndexLine& line : lines_)
        if (line.Row == 2)
            codes << (line.MarketType == ShenzhenMarketType ? u'1' + line.Code : line.Code);
    return codes;
}

int TIndexConfig::FirstRotationCode() const
{
    bool isNumber = false;
    // "000300" gives 300. With no row-2 line, value(0) is empty and the conversion fails, which
    // selects the default.
    const int code = RotationList().value(0).toInt(&isNumber);
    return isNumber ? code : DefaultRotationCode;
}

QString TIndexConfig::SubscriptionText() const
{
    QStringList items;
    // The default lines give "19000001,9399001,19000300".
    for (const TIndexLine& line : lines_)
        items << line.MarketType + line.Code;
    return items.join(u',');
}

const TIndexLine* TIndexConfig::LineOfCodeNum(int codeNum) const
{
    // Undoes the "1" put before Shenzhen codes and restores leading zeros: 1399001 becomes
    // "399001" and 300 becomes "000300". The first matching line wins, and the pointer is into
    // lines_, so it must not outlive the configuration.
    const QString code = QStringLiteral("%1").arg(codeNum % 1000000, 6, 10, QChar(u'0'));
    const auto found = std::ranges::find(lines_, code, &TIndexLine::Code);
    return found == lines_.end() ? nullptr : &*found;
}

}  // namespace StatusBarL2
