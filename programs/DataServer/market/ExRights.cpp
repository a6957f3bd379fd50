/*
 * Plans a security's ex-rights events from seeded draws and then puts prices on them. Drafts come
 * first, with dividends and rights prices relative to a level not known yet. startLevel applies
 * their share ratios to the base price to find the level at the calendar's start, and
 * exRightsEvents walks the same drafts forward from there, pricing each event and rescaling the
 * level after it. Both functions draw the drafts themselves, so they agree only for the same seed
 * and calendar.
 */
#include "DataServer/market/ExRights.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "classlib/ClientDataSet.h"

#include <algorithm>

namespace dataserver {

namespace {

enum class Kind { Share, Fund, None };

// The last digit picks the kind: 2 and 12 are funds, 0, 1, 10 and 11 are shares. Types 20 and 21
// end in the same digits as shares but get no events.
Kind kindOf(const Security& security)
{
    switch (security.marketType % 10) {
    case 0:
    case 1:
        return security.marketType < 20 ? Kind::Share : Kind::None;
    case 2:
        return Kind::Fund;
    default:
        return Kind::None;
    }
}

// Shares go ex in the season of the annual meetings, on a trading day.
std::optional<QDate> seasonDay(int year, SeededDraws& draws, const TradingCalendar& calendar)
{
    // Offsets 0 to 77 span 15 May to 31 July; a drawn day without trading gives way to the next
    // trading day.
    const QDate drawn = QDate(year, 5, 15).addDays(draws.below(78));
    if (!calendar.covers(drawn))
        return std::nullopt;
    if (calendar.isTradingDay(drawn))
        return drawn;
    const std::optional<QDate> next = calendar.nextTradingDay(drawn);
    return next && calendar.covers(*next) ? next : std::nullopt;
}

// An event whose money is still relative to the level at its date: the
// dividend in per mille, the rights price in percent.
struct Draft {
    // Its two money fields stay zero until exRightsEvents knows the level.
    ExRightsEvent event;
    qint64 cashPerMille = 0;
    qint64 rightsPercent = 0;
};

// A dividend of 0.5 % to 3 % of the level; free shares in one year of four,
// transfers in one of six, a rights issue in one of twenty.
Draft shareEvent(SeededDraws& draws)
{
    Draft draft;
    if (draws.chance(80))
        draft.cashPerMille = 5 + draws.below(26);
    if (draws.chance(25))
        draft.event.bonusPer10 = int(1 + draws.below(5));
    if (draws.chance(15))
        draft.event.transferPer10 = int(2 + draws.below(9));
    if (draws.chance(5)) {
        draft.event.rightsPer10 = int(1 + draws.below(3));
        draft.rightsPercent = 50 + draws.below(31);
    }
    // When none of the draws above hit, the year still pays 1 %, so the draft returned is never
    // empty.
    if (draft.event == ExRightsEvent{} && draft.cashPerMille == 0)
        draft.cashPerMille = 10;
    return draft;
}

std::vector<Draft> drafts(const Security& security, const TradingCalendar& calendar, quint64 seed)
{
    const Kind kind = kindOf(security);
    std::vector<Draft> drafts;
    if (kind == Kind::None)
        return drafts;
    // One engine serves all the years in turn. Each year makes its draws before it can be skipped,
    // so a year without a usable date does not shift the draws of the later ones.
    SeededDraws draws(drawSeed(seed, DrawPurpose::ExRights, security.codeNumber()));
    for (int year = calendar.firstCovered().year(); year <= calendar.lastCovered().year(); ++year) {
        const std::optional<QDate> date = seasonDay(year, draws, calendar);
        Draft draft;
        if (kind == Kind::Share && draws.chance(85))
            draft = shareEvent(draws);
        else if (kind == Kind::Fund && draws.chance(4))
            draft.event.bonusPer10 = 10;  // a one-to-two split
        if (!date || (draft.event == ExRightsEvent{} && draft.cashPerMille == 0))
            continue;
        // Set only after the test above, because the comparison with an empty event takes in the
        // date as well.
        draft.event.date = *date;
        drafts.push_back(draft);
    }
    return drafts;
}

qint64 basePriceTicks(const Security& security)
{
    return std::max<qint64>(1, qRound64(security.basePrice * ticksPerYuan(security)));
}

}  // namespace

qint64 ExRightsEvent::referencePrice(qint64 close) const
{
    // Both per-10 ratios are multiplied through to stay in integers. A close of 1000 with a
    // dividend of 50, 2 rights at 600 and 5 bonus shares gives 107000 / 180 = 594.4, so 594.
    const qint64 numerator = ((close - cashPerShare) * 10 + rightsPrice * rightsPer10) * 10;
    const qint64 denominator = qint64(10 + rightsPer10) * (10 + bonusPer10 + transferPer10);
    return std::max<qint64>(1, (numerator + denominator / 2) / denominator);
}

qint64 ExRightsEvent::rescale(qint64 level) const
{
    // Cash plays no part here and the fraction is dropped: 5 bonus shares take a level of 1500 to
    // 150000 / 150 = 1000.
    const qint64 denominator = qint64(10 + rightsPer10) * (10 + bonusPer10 + transferPer10);
    return std::max<qint64>(1, level * 100 / denominator);
}

std::vector<ExRightsEvent> exRightsEvents(const Security& security, const TradingCalendar& calendar, quint64 seed)
{
    const std::vector<Draft> planned = drafts(security, calendar, seed);
    std::vector<ExRightsEvent> events;
    qint64 level = startLevel(security, calendar, seed);
    for (const Draft& draft : planned) {
        ExRightsEvent event = draft.event;
        // Priced at the level before this event rescales it. The minimum of one step matters for
        // low levels: 5 per mille of 100 would round down to nothing.
        if (draft.cashPerMille > 0)
            event.cashPerShare = std::max<qint64>(1, level * draft.cashPerMille / 1000);
        if (draft.rightsPercent > 0)
            event.rightsPrice = std::max<qint64>(1, level * draft.rightsPercent / 100);
        level = event.rescale(level);
        events.push_back(event);
    }
    return events;
}

qint64 startLevel(const Security& security, const TradingCalendar& calendar, quint64 seed)
{
    qint64 level = basePriceTicks(security);
    for (const Draft& draft : drafts(security, calendar, seed)) {
        const ExRightsEvent& event = draft.event;
        // The inverse of rescale: a base of 1000 with one event of 5 bonus shares starts at 1500.
        // It reads the drafts because exRightsEvents itself needs this result.
        level = level * (10 + event.rightsPer10) * (10 + event.bonusPer10 + event.transferPer10) / 100;
    }
    return level;
}

QByteArray exRightsTable(const Universe& universe, const TradingCalendar& calendar, quint64 seed, QDate lastDay)
{
    using classlib::FieldType;
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("SecuCode"), FieldType::String, 6},
                        {QStringLiteral("ExRightDate"), FieldType::Integer},
                        {QStringLiteral("BonusShareRatio"), FieldType::Float},
                        {QStringLiteral("TranAddShareRaio"), FieldType::Float},
                        {QStringLiteral("CashDivi"), FieldType::Float},
                        {QStringLiteral("ActualplaRatio"), FieldType::Float},
                        {QStringLiteral("PlaPrice"), FieldType::Float}});
    for (const Security& security : universe.securities()) {
        const double perYuan = ticksPerYuan(security);
        for (const ExRightsEvent& event : exRightsEvents(security, calendar, seed)) {
            // Events are in date order, so the rest are later still.
            if (event.date > lastDay)
                break;
            const QDate& d = event.date;
            // The values must follow the order of the field definitions above. The date becomes
            // one integer, 5 June 2020 giving 20200605.
            table.appendRecord({security.code, d.year() * 10000 + d.month() * 100 + d.day(), double(event.bonusPer10),
                                double(event.transferPer10), double(event.cashPerShare) / perYuan,
                                double(event.rightsPer10), double(event.rightsPrice) / perYuan});
        }
    }
    table.mergeChangeLog();
    return table.saveToPacket();
}

}  // namespace dataserver
