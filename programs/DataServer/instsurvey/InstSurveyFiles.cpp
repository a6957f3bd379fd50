/*
 * Turns the researchers and recommendations of an InstitutionBook into the data packets of two
 * folders, one for institutions and one for analysts. A request takes the trading day from the
 * clock, gets that day's book and picks the file by its case-folded name. The fixed names are
 * tried first; any other .dat name is taken as the ID of a recent recommendation, whose investment
 * points are then written as text. Each packet writer lists its fields first and then adds rows
 * whose values must follow in the same order.
 */
#include "DataServer/instsurvey/InstSurveyFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/LatestResult.h"
#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

constexpr QStringView dateFormat = u"yyyy-MM-dd";
// These names are in lower case because the requested name is case-folded before it is compared
// with them.
constexpr QLatin1StringView historyName("history.dat");
constexpr QLatin1StringView latestName("latest.dat");
constexpr QLatin1StringView datSuffix(".dat");
constexpr QStringView simulatedNote = u"（本文由演示行情系统生成，内容为模拟，不构成投资建议。）";

FieldDef textField(const char* name)
{
    return {QString::fromLatin1(name), FieldType::String};
}

FieldDef numberField(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Float};
}

// Who made a recommendation, as the files name them: the institution, and
// for an analyst his name.
QList<FieldDef> authorFields(RankedKind kind)
{
    // authorValues must give its values in this same order, as the writers put the two side by
    // side.
    QList<FieldDef> fields{textField("OrgName")};
    if (kind == RankedKind::Analyst)
        fields << textField("Researcher");
    return fields;
}

QVariantList authorValues(RankedKind kind, const Researcher& researcher)
{
    // For an institution this is also its name, since the book sets both to the same text.
    QVariantList values{researcher.institution};
    if (kind == RankedKind::Analyst)
        values << researcher.name;
    return values;
}

// A missing price becomes an invalid QVariant, which the packet shows as null, and not a zero that
// would read as a real target.
QVariant optionalPrice(const std::optional<double>& price)
{
    return price ? QVariant(*price) : QVariant();
}

// Calls visit with every researcher of the kind and each of their recommendations of a list.
template <typename Visit>
void forEachRecommendation(const InstitutionBook& book, RankedKind kind,
                           std::vector<Recommendation> Researcher::* list, Visit visit)
{
    // Rows come out researcher by researcher in the book's order. Only within one researcher are
    // they newest first, so a file as a whole is not sorted by date.
    for (const Researcher& researcher : book.researchers(kind))
        for (const Recommendation& recommendation : researcher.*list)
            visit(researcher, recommendation);
}

QString yuanText(double yuan)
{
    return QString::number(yuan, 'f', 2);
}

// Two targets give a range such as 11.20~12.32元, a single one gives that price alone, and none
// gives 暂无.
QString targetText(const Recommendation& recommendation)
{
    if (recommendation.lowestTarget && recommendation.highestTarget)
        return yuanText(*recommendation.lowestTarget) + u'~' + yuanText(*recommendation.highestTarget) + u'元';
    const std::optional<double> one = recommendation.lowestTarget ? recommendation.lowestTarget
                                                                  : recommendation.highestTarget;
    if (one)
        return yuanText(*one) + u'元';
    return QStringLiteral("暂无");
}

// A recent recommendation's investment points, from the company tables of the day.
QString investmentPoints(const Market& market, QDate tradingDay, RankedKind kind, const Researcher& researcher,
                         const Recommendation& recommendation)
{
    const Security& company = *recommendation.company;
    // Read without a test, because a company enters the book's pool only if it had accounts on the
    // book's trading day. The day passed here must therefore be the one the book was made for.
    const CompanyAccounts accounts = *companyAccounts(market, company, tradingDay);
    const CompanyForecast forecast = companyForecast(market.seed(), company, accounts);
    // An analyst is named with his institution in front; an institution's name needs no addition.
    const QString author = kind == RankedKind::Analyst ? researcher.institution + researcher.name : researcher.name;
    QStringList years;
    QStringList eps;
    // Years and earnings are gathered in step, so that the sentence below names them in matching
    // order.
    for (int year = 0; year < CompanyForecast::yearCount; ++year) {
        years << QString::number(forecast.firstYear + year) + u'年';
        eps << QString::number(classlib::currencyToDouble(forecast.predictedEps[std::size_t(year)]), 'f', 3) + u'元';
    }
    // Several strings go into one arg call, so that a percent sign with a digit inside a name is
    // not taken for a placeholder. The number of reports is an integer and needs a call of its
    // own, which fills the %3 left over from the first.
    return QStringList{
        QStringLiteral("[模拟]投资要点"),
        QStringLiteral("1. %1于%2给予%3（%4）“%5”评级，推荐日收盘价%6元，目标价%7。")
            .arg(author, recommendation.published.toString(dateFormat), company.name, company.code,
                 recommendation.grade, yuanText(recommendation.price), targetText(recommendation)),
        QStringLiteral("2. 研究机构一致预期公司%1每股收益分别为%2，%3家机构给出评级。")
            .arg(years.join(u'、'), eps.join(u'、'))
            .arg(forecast.reportCount()),
        QStringLiteral("3. 公司所属行业：%1；%2报告期每股收益%3元，净利润同比增长%4%。")
            .arg(accounts.industry, accounts.reportEnd.toString(dateFormat),
                 QString::number(classlib::currencyToDouble(accounts.eps), 'f', 3),
                 QString::number(classlib::currencyToDouble(accounts.netProfitGrowth), 'f', 2)),
        QStringLiteral("风险提示：行业需求不及预期；市场波动加剧。"),
        simulatedNote.toString(),
    }
        .join(u"\r\n");
}

std::optional<QByteArray> investmentPointsFile(const Market& market, QDate tradingDay, const InstitutionBook& book,
                                               RankedKind kind, QStringView id)
{
    // The book gives either both pointers or neither, so testing one of them is enough.
    const auto [researcher, recommendation] = book.latest(kind, id);
    if (!recommendation)
        return std::nullopt;
    classlib::DataPacket packet;
    packet.fields = QList<FieldDef>{{QStringLiteral("content"), FieldType::Memo}} + authorFields(kind);
    packet.fields << textField("CodeNum") << textField("PublishDate");
    // The row is joined in the order of the fields: text, author, code, date. That makes four
    // values for an institution and five for an analyst.
    packet.rows.push_back(QVariantList{investmentPoints(market, tradingDay, kind, *researcher, *recommendation)}
                          + authorValues(kind, *researcher)
                          + QVariantList{recommendation->company->code,
                                         recommendation->published.toString(dateFormat)});
    return classlib::writeDataPacket(packet);
}

QString folderOf(RankedKind kind)
{
    return kind == RankedKind::Institution ? QStringLiteral("KTLV/JGDCK/JG") : QStringLiteral("KTLV/JGDCK/FXS");
}

// The files every day has, by name: the rankings, the history and the latest.
std::optional<QByteArray> dailyFile(const InstitutionBook& book, RankedKind kind, const QString& name)
{
    // The number in the name is the index into Researcher::returns, so 2.dat is the ranking by
    // returns[2].
    for (int period = 0; period < Researcher::periodCount; ++period)
        if (name == QString::number(period) + datSuffix)
            return rankingFile(book, kind, period);
    if (name == historyName)
        return historyFile(book, kind);
    if (name == latestName)
        return latestFile(book, kind);
    return std::nullopt;
}

// The file of the case-folded name inside a kind's folder, from the book of
// the trading day; nothing for a name that names no file.
std::optional<QByteArray> instSurveyFile(const Market& market, QDate tradingDay, const InstitutionBook& book,
                                         RankedKind kind, const QString& name)
{
    // The daily names go first because they end in .dat as well and would otherwise be looked up
    // as IDs.
    if (std::optional<QByteArray> daily = dailyFile(book, kind, name))
        return daily;
    if (!name.endsWith(datSuffix))
        return std::nullopt;
    // Without its suffix the name is the ID: jg20240105-03-00.dat asks for jg20240105-03-00, which
    // the book finds whatever the case of its letters.
    return investmentPointsFile(market, tradingDay, book, kind, QStringView(name).chopped(datSuffix.size()));
}

}  // namespace

// The period indexes Researcher::returns unchecked and must lie from 0 to Researcher::periodCount
// - 1, as it does when dailyFile calls.
QByteArray rankingFile(const InstitutionBook& book, RankedKind kind, int period)
{
    const std::vector<Researcher>& researchers = book.researchers(kind);
    // Positions are sorted and not the researchers themselves, as the book is const and shared
    // with the other files. Returns of 0.02, 0.05 and 0.02 give the order 1, 0, 2: the stable sort
    // leaves equal returns in the book's order. A researcher with nothing assessed in the period
    // has a return of 0 and so ranks above those with a loss.
    std::vector<std::size_t> order(researchers.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return researchers[a].returns[std::size_t(period)] > researchers[b].returns[std::size_t(period)];
    });
    classlib::DataPacket packet;
    packet.fields << FieldDef{QStringLiteral("Sequence"), FieldType::Integer};
    if (kind == RankedKind::Analyst)
        packet.fields << textField("Researcher") << textField("OrgName") << textField("ResearchArea");
    else
        packet.fields << textField("OrgName");
    // The four return fields take returns[0] to returns[3]. The loop over returns below writes
    // every element, so the number of fields here must change together with
    // Researcher::periodCount.
    packet.fields << FieldDef{QStringLiteral("NewReportNo"), FieldType::Integer} << numberField("AvgReturn")
                  << numberField("OldReturn") << numberField("MidReturn") << numberField("LatestReturn");
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const Researcher& researcher = researchers[order[rank]];
        QVariantList row{int(rank + 1)};
        if (kind == RankedKind::Analyst)
            row << researcher.name << researcher.institution << researcher.area;
        else
            row << researcher.name;
        // Counts the rows this researcher has in the file of the latest recommendations.
        row << int(researcher.latest.size());
        for (const double periodReturn : researcher.returns)
            row << periodReturn;
        packet.rows.push_back(row);
    }
    return classlib::writeDataPacket(packet);
}

QByteArray historyFile(const InstitutionBook& book, RankedKind kind)
{
    // A book without researchers still gives a valid file, with all its fields and no record.
    classlib::DataPacket packet;
    packet.fields = authorFields(kind) << textField("CodeNum") << numberField("AvgReturn") << textField("PublishDate");
    forEachRecommendation(book, kind, &Researcher::assessed, [&](const Researcher& author, const Recommendation& r) {
        // The gain belongs to this one recommendation, though its field has the same name as the
        // mean in the rankings.
        packet.rows.push_back(authorValues(kind, author)
                              + QVariantList{r.company->code, r.monthGain, r.published.toString(dateFormat)});
    });
    return classlib::writeDataPacket(packet);
}

QByteArray latestFile(const InstitutionBook& book, RankedKind kind)
{
    classlib::DataPacket packet;
    packet.fields = authorFields(kind) << textField("CodeNum") << textField("PublishDate")
                                       << numberField("PublishPrice") << textField("InvestGrade")
                                       << numberField("PredictMinPrice") << numberField("PredictMaxPrice")
                                       << textField("OrigDocLink") << textField("ID");
    forEachRecommendation(book, kind, &Researcher::latest, [&](const Researcher& researcher, const Recommendation& r) {
        // The ID in the last column is the name under which investmentPointsFile finds the same
        // recommendation again.
        packet.rows.push_back(authorValues(kind, researcher)
                              + QVariantList{r.company->code, r.published.toString(dateFormat), r.price, r.grade,
                                             optionalPrice(r.lowestTarget), optionalPrice(r.highestTarget),
                                             r.document, r.id});
    });
    return classlib::writeDataPacket(packet);
}

void addInstSurveyFiles(ContentFiles& files, const Market& market)
{
    // Both kinds' files of a day are written from one book, made once that day.
    auto books = std::make_shared<LatestResult<QDate, std::shared_ptr<const InstitutionBook>>>();
    for (const RankedKind kind : {RankedKind::Institution, RankedKind::Analyst}) {
        // The kind is captured by value, since the loop variable is gone by the time a file is
        // asked for.
        files.addFolder(folderOf(kind), [&market, books, kind](QStringView fileName) -> std::optional<QByteArray> {
            // Read once, so that the book and the accounts behind the investment points belong to
            // the same day even if the clock moves on meanwhile.
            const QDate day = market.clock().now().tradingDay;
            if (!day.isValid())
                return std::nullopt;
            // This copy of the shared pointer keeps the book alive until the file is written, even
            // if the store lets go of it for a newer day.
            const std::shared_ptr<const InstitutionBook> book = books->get(
                day, [&] { return std::make_shared<const InstitutionBook>(InstitutionBook::make(market, day)); });
            return instSurveyFile(market, day, *book, kind, fileName.toString().toCaseFolded());
        });
    }
}

}  // namespace dataserver
