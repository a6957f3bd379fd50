/*
 * Builds the list of securities: reads the real ones from text, adds generated ones drawn from a
 * seed, then sorts and indexes the result. make checks the listed securities and passes their code
 * numbers to Generator, so that generated codes avoid them; the constructor then sorts before it
 * indexes. full runs this on the shipped list and ends the program if it fails. The code number
 * serves as the key throughout, for spotting repeats, finding free codes and looking securities
 * up.
 */
#include "DataServer/market/Universe.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace dataserver {
namespace {

constexpr double highestPrice = 1e7;

bool isSixDigits(QStringView code)
{
    // QChar::isDigit accepts the decimal digits of other scripts too; the bound of 128 leaves only
    // 0 to 9.
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

bool isListedMarket(int marketType)
{
    return market_type::isShenzhen(marketType) || market_type::isShanghai(marketType);
}

QString describe(const Security& security)
{
    return QStringLiteral("%1 of market type %2").arg(security.code).arg(security.marketType);
}

// One line's fields, or why they are wrong.
std::optional<Security> parseLine(QStringView line, QString* why)
{
    const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
    // Fields are split at spaces, so a name cannot contain one.
    if (words.size() != 5) {
        *why = QStringLiteral("expected \"CODE MARKETTYPE NAME PRICE CIRCULATION\"");
        return std::nullopt;
    }
    Security security;
    security.code = words[0].toString();
    if (!isSixDigits(security.code)) {
        *why = QStringLiteral("the code \"%1\" is not six digits").arg(security.code);
        return std::nullopt;
    }
    bool ok = false;
    security.marketType = words[1].toInt(&ok);
    if (!ok || !isListedMarket(security.marketType)) {
        *why = QStringLiteral("the market type \"%1\" is not a Shenzhen (0..9) or Shanghai (10..19) one")
                   .arg(words[1].toString());
        return std::nullopt;
    }
    security.name = words[2].toString();
    security.basePrice = words[3].toDouble(&ok);
    // Written as a negated range so that NaN is refused too: both comparisons are false for it.
    // Zero and ten million themselves are out.
    if (!ok || !(security.basePrice > 0 && security.basePrice < highestPrice)) {
        *why = QStringLiteral("the price \"%1\" is not a positive number below ten million").arg(words[3].toString());
        return std::nullopt;
    }
    security.circulatingShares = words[4].toLongLong(&ok);
    if (!ok || security.circulatingShares < 0) {
        *why = QStringLiteral("the circulation \"%1\" is not a whole number of shares").arg(words[4].toString());
        return std::nullopt;
    }
    return security;
}

// A block of codes an exchange gives to one kind of security, and how often a
// generated security falls into it.
struct CodeRange {
    int marketType;
    int first;
    // Inclusive, hence the + 1 wherever a range's size is worked out.
    int last;
    // A share of the sum of all weights, not a percentage. The table adds up to 90, so a weight of
    // 12 means 12 picks in 90 while no range is full.
    int weight;
    bool fund;
};

// Codes stand here as plain numbers: 1 to 999 means 000001 to 000999, and codeText puts the zeros
// back. Changing the order, bounds or weights of the rows changes the universe a seed gives.
constexpr CodeRange generatedRanges[] = {
    {10, 600000, 600999, 12, false}, {10, 601000, 601999, 4, false}, {10, 603000, 603999, 12, false},
    {10, 605000, 605499, 3, false},  {10, 688000, 688799, 10, false},  // STAR
    {0, 1, 999, 8, false},           {0, 1200, 1399, 1, false},        {0, 2000, 2999, 16, false},
    {0, 3000, 3099, 1, false},       {0, 300001, 301599, 16, false},   // ChiNext
    {12, 510000, 519999, 4, true},   {2, 159000, 159999, 3, true},
};

// Comes to 19198 codes for the present table, against a largestSize of 10000. Shrinking a range is
// checked at compile time by the assertion below.
constexpr qsizetype generatedCapacity()
{
    qsizetype codes = 0;
    for (const CodeRange& range : generatedRanges)
        codes += range.last - range.first + 1;
    return codes;
}

// With the ranges larger than any universe asked for, generation always finds room.
static_assert(generatedCapacity() > Universe::largestSize);

QString codeText(int code)
{
    return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
}

// Draws securities in the code ranges from one seeded engine; every draw is a
// separate statement, so the order of draws, and with it the universe, is fixed.
class Generator {
public:
    Generator(quint64 seed, QSet<qint32> takenCodeNumbers)
        : draws_(drawSeed(seed, DrawPurpose::Universe)), taken_(std::move(takenCodeNumbers))
    {
        // The generator works on its own copy of the weights because generate sets one to zero
        // once its range is full.
        for (const CodeRange& range : generatedRanges)
            weights_.push_back(range.weight);
    }

    std::vector<Security> generate(qsizetype count)
    {
        std::vector<Security> securities;
        // A round that meets a full range adds nothing, so the loop runs on the number of
        // securities made, not on the number of rounds.
        while (qsizetype(securities.size()) < count) {
            const std::size_t rangeIndex = pickRange();
            const std::optional<int> code = freeCode(generatedRanges[rangeIndex]);
            if (!code) {
                // With weight zero, pickRange passes over this range from now on; otherwise the
                // loop could keep drawing it in vain.
                weights_[rangeIndex] = 0;
                continue;
            }
            // The serial counts generated securities only, starting at 1, however many are listed.
            securities.push_back(make(generatedRanges[rangeIndex], *code, qsizetype(securities.size()) + 1));
            // Marks the code as used, so that freeCode does not hand it out again.
            taken_.insert(securities.back().codeNumber());
        }
        return securities;
    }

private:
    quint64 draw(quint64 below) { return draws_.below(below); }

    std::size_t pickRange()
    {
        // Picks a range in proportion to its weight by walking a ticket through the table. With
        // weights 12, 4, ..., ticket 13 loses 12, leaving 1, which is below 4, so index 1 is
        // picked. A zero weight is stepped over, as any ticket is >= 0. The ticket must be below
        // the sum, and at least one weight above zero, or the walk would leave the table.
        quint64 ticket = draw(std::accumulate(weights_.begin(), weights_.end(), quint64(0)));
        std::size_t index = 0;
        while (ticket >= quint64(weights_[index]))
            ticket -= weights_[index++];
        return index;
    }

    // A random free code of the range: the drawn one or the next free one after
    // it, wrapping round; none when the range is full.
    std::optional<int> freeCode(const CodeRange& range)
    {
        const int span = range.last - range.first + 1;
        // One draw is made however many codes are then tried, so the number of draws here does not
        // depend on how full the range is.
        const int start = int(draw(span));
        for (int step = 0; step < span; ++step) {
            // The remainder wraps round: in 605000 to 605499 the span is 500, so start 499 tries
            // 605499 first and 605000 next.
            const int code = range.first + (start + step) % span;
            if (!taken_.contains(market_type::codeNumber(range.marketType, codeText(code))))
                return code;
        }
        return std::nullopt;
    }

    Security make(const CodeRange& range, int code, qsizetype serial)
    {
        Security security;
        security.code = codeText(code);
        security.marketType = range.marketType;
        security.generated = true;
        const QString number = QString::number(serial).rightJustified(4, QLatin1Char('0'));
        if (range.fund) {
            security.name = QStringLiteral("模拟基金") + number;
            // Prices run from 0.500 to 4.999 yuan in steps of a thousandth; the circulation is 1
            // to 200 times fifty million.
            security.basePrice = double(500 + draw(4500)) / 1000;
            security.circulatingShares = qint64(1 + draw(200)) * 50'000'000;
        } else {
            security.name = QStringLiteral("模拟") + number;
            // 200 to 2699 cents times 1 to 4 gives prices from 2.00 to 107.96 yuan. The two draws
            // stay in separate statements because C++ does not fix the order in which the operands
            // of one product are evaluated.
            const quint64 cents = 200 + draw(2500);
            const quint64 scale = 1 + draw(4);
            security.basePrice = double(cents * scale) / 100;
            security.circulatingShares = qint64(20 + draw(3000)) * 1'000'000;
        }
        return security;
    }

    SeededDraws draws_;
    QSet<qint32> taken_;
    std::vector<int> weights_;
};

bool inIterationOrder(const Security& a, const Security& b)
{
    // Codes are compared as text, which matches their numeric order because they all have six
    // digits.
    return std::tie(a.marketType, a.code) < std::tie(b.marketType, b.code);
}

}  // namespace

qint32 Security::codeNumber() const
{
    return market_type::codeNumber(marketType, code);
}

bool Security::riskWarned() const
{
    return name.startsWith(QLatin1String("ST")) || name.startsWith(QLatin1String("*ST"));
}

std::optional<std::vector<Security>> Universe::parseList(QStringView list, QString* error)
{
    std::vector<Security> securities;
    // Remembers the line each code number came from, so that a repeat can name the earlier line.
    QHash<qint32, qsizetype> lineOfCodeNumber;
    qsizetype lineNumber = 0;
    for (QStringView line : list.tokenize(u'\n')) {
        ++lineNumber;
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty())
            continue;
        QString why;
        std::optional<Security> security = parseLine(line, &why);
        if (security && lineOfCodeNumber.contains(security->codeNumber()))
            why = QStringLiteral("%1 repeats a code of line %2 in its exchange")
                      .arg(describe(*security))
                      .arg(lineOfCodeNumber.value(security->codeNumber()));
        // parseLine fills why whenever it returns nothing, and the check above fills it for a
        // repeat. An empty why therefore means that security holds a value, which the lines below
        // rely on.
        if (!why.isEmpty()) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
            return std::nullopt;
        }
        lineOfCodeNumber.insert(security->codeNumber(), lineNumber);
        securities.push_back(std::move(*security));
    }
    return securities;
}

const std::vector<Security>& Universe::shippedList()
{
    static const std::vector<Security> list = [] {
        QFile file(QStringLiteral(":/dataserver/market/Securities.txt"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The shipped list of securities is missing from the program");
        QString error;
        std::optional<std::vector<Security>> parsed = parseList(QString::fromUtf8(file.readAll()), &error);
        if (!parsed)
            qFatal("The shipped list of securities is wrong: %s", qPrintable(error));
        return std::move(*parsed);
    }();
    return list;
}

std::optional<Universe> Universe::make(std::vector<Security> listed, quint64 seed, qsizetype targetCount,
                                       QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Also guarantees that the number left to generate, targetCount less the listed ones, is not
    // negative.
    if (targetCount < qsizetype(listed.size()) || targetCount > largestSize)
        return fail(QStringLiteral("a universe of %1 securities is not between the %2 listed and %3")
                        .arg(targetCount)
                        .arg(listed.size())
                        .arg(largestSize));
    QSet<qint32> taken;
    for (const Security& security : listed) {
        // The list may come from a caller that did not use parseList, so market type and code are
        // checked again, before a code number is derived from them.
        if (!isListedMarket(security.marketType) || !isSixDigits(security.code))
            return fail(QStringLiteral("%1 is not a Shanghai or Shenzhen code").arg(describe(security)));
        if (taken.contains(security.codeNumber()))
            return fail(QStringLiteral("%1 repeats a code of its exchange").arg(describe(security)));
        taken.insert(security.codeNumber());
    }
    // taken is handed over here and must not be read afterwards.
    std::vector<Security> generated = Generator(seed, std::move(taken)).generate(targetCount - listed.size());
    listed.insert(listed.end(), std::make_move_iterator(generated.begin()), std::make_move_iterator(generated.end()));
    return Universe(std::move(listed));
}

Universe Universe::full(quint64 seed)
{
    QString error;
    // make takes its list by value, so the shared shipped list is copied and stays as it is.
    std::optional<Universe> universe = make(shippedList(), seed, fullMarketSize, &error);
    if (!universe)
        qFatal("The full market cannot be made: %s", qPrintable(error));
    return std::move(*universe);
}

QStringList Universe::shenzhenCodePrefixes()
{
    QSet<QString> prefixes;
    for (const Security& security : shippedList())
        if (market_type::isShenzhen(security.marketType))
            prefixes.insert(security.code.left(2));
    // Dividing by 10000 leaves the first two of six digits: 159000 gives 15, and 1 gives 0, which
    // codeText turns into 000000 and so "00". The inner loop also covers a range that spans
    // several prefixes.
    for (const CodeRange& range : generatedRanges)
        if (market_type::isShenzhen(range.marketType))
            for (int leadingDigits = range.first / 10000; leadingDigits <= range.last / 10000; ++leadingDigits)
                prefixes.insert(codeText(leadingDigits * 10000).left(2));
    // The set drops repeated prefixes but has no order of its own, hence the sort.
    QStringList sorted(prefixes.begin(), prefixes.end());
    sorted.sort();
    return sorted;
}

Universe::Universe(std::vector<Security> securities) : securities_(std::move(securities))
{
    // The index stores positions in the vector, so sorting has to come first; reordering
    // securities_ later would make the index point at the wrong entries.
    std::sort(securities_.begin(), securities_.end(), inIterationOrder);
    for (qsizetype i = 0; i < size(); ++i)
        indexByCodeNumber_.insert(securities_[i].codeNumber(), i);
}

const Security* Universe::findByCodeNumber(qint32 codeNumber) const
{
    const auto found = indexByCodeNumber_.constFind(codeNumber);
    // The pointer leads into securities_, so it is valid only as long as this universe and its
    // vector stay in place.
    return found == indexByCodeNumber_.cend() ? nullptr : &securities_[*found];
}

const Security* Universe::find(int marketType, QStringView code, QString* error) const
{
    const Security* security = nullptr;
    // Both checks come before codeNumber, so that a malformed request ends as "not found" without
    // a number being derived from it.
    if (isListedMarket(marketType) && isSixDigits(code)) {
        security = findByCodeNumber(market_type::codeNumber(marketType, code));
        // A match by code number can still carry another market type than the one asked for; that
        // counts as not found.
        if (security && security->marketType != marketType)
            security = nullptr;
    }
    if (!security && error)
        *error = QStringLiteral("no security %1 of market type %2").arg(code.toString()).arg(marketType);
    return security;
}

}  // namespace dataserver
