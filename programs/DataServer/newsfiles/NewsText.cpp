/*
 * Makes the text of a news item from the seed, the subject, the day and the serial alone. The
 * topic chooses the pools of words; a random stream seeded for the item then gives, in turn, the
 * figures for the placeholders, the title, the time, the source and the paragraphs. Nothing is
 * stored, so the order of the draws is part of the result: adding or moving one changes the texts
 * of items already listed under the same IDs. The day's count has its own stream, and the
 * publication time relies on it.
 */
#include "DataServer/newsfiles/NewsText.h"

#include "DataServer/market/SeededDraws.h"

#include "classlib/ChinaClock.h"

#include <QHash>

#include <algorithm>
#include <span>
#include <vector>

namespace dataserver {
namespace {

// The words of one topic. Placeholders in braces are newsFilled from the subject,
// the day and the item's draws: {name}, {code}, {industry}, {date}, {year},
// {quarter}, {pct}, {pct2} and {num}.
struct NewsTopicWords {
    // Must not be empty, like the other two pools: an index is drawn below its size.
    std::span<const char16_t* const> titles;
    std::span<const char16_t* const> paragraphs;
    std::span<const char16_t* const> media;
    int fewest;  // {num} lies in [fewest, most]
    int most;
};

// Invented outlets and research houses: none of them exists.
constexpr const char16_t* newsOutlets[] = {u"汀岚财经",     u"澄溪财讯",     u"青杉市场观察", u"砚湖经济评论",
                                           u"栖石投资周刊", u"北汀商业通讯", u"南屿金融快报", u"云岫证券观察"};
constexpr const char16_t* researchHouses[] = {u"汀岚研究", u"澄溪投研", u"栖石研究所", u"砚湖策略组"};
constexpr const char16_t* noticeSources[] = {u"公司公告"};

constexpr const char16_t* securityTitles[] = {
    u"{name}（{code}）今日盘面回顾",     u"{name}：近五日成交较前期放大{pct}", u"{industry}板块异动，{name}跟随波动",
    u"{name}获资金关注，换手率升至{pct2}", u"{name}日内振幅{pct}，多空分歧加大", u"{name}：市场关注点梳理",
    u"{name}股价近期走势简评",           u"{name}所在{industry}板块估值回顾",
};
// The pool's order is the article's order, so the dated opening stays ahead of the closing advice
// when both are chosen.
constexpr const char16_t* securityParagraphs[] = {
    u"{date}，{name}（{code}）在模拟行情中全天震荡运行，收盘涨跌幅在{pct}左右，成交额较前一交易日有所变化。",
    u"从盘面看，{industry}板块整体表现分化，{name}的走势与板块大体一致，日内多次在均价线附近争夺。",
    u"资金面上，{name}当日大单净流向波动明显，主力资金与散户资金呈现一进一出的格局。",
    u"技术面上，{name}短期均线仍处粘合状态，成交量较五日均量变化约{pct2}，后续方向有待量能确认。",
    u"有市场人士表示，{industry}方向近期预期平稳，个股表现更多取决于自身基本面与估值水平。",
    u"从估值角度看，{name}当前市盈率处于其近三年区间的中部位置，与同类证券的平均水平相差不大。",
    u"截至发稿，{industry}板块共有{num}只证券收涨，板块整体表现相对平稳。",
    u"投资者可结合定期报告与行业数据，对{name}的情况进行跟踪观察。",
};

// A {name}, {code} or {industry} here would be filled with nothing, since the market's subject
// leaves them empty.
constexpr const char16_t* marketTitles[] = {
    u"沪深两市{date}收评：指数窄幅震荡",       u"两市成交额较前一日变化{pct}，市场情绪趋于平稳",
    u"{date}午评：指数早盘震荡，板块轮动加快", u"资金流向观察：{date}主力资金动向",
    u"{date}市场综述：结构性行情延续",         u"盘前提示：{date}值得关注的市场要点",
    u"指数周度回顾：振幅{pct}，成交温和",
};
constexpr const char16_t* marketParagraphs[] = {
    u"{date}，沪深两市主要指数在模拟行情中涨跌互现，上证指数波动幅度约{pct}，深证成指走势相近。",
    u"两市合计成交额较前一交易日变化约{pct2}，个股涨多跌少，共有{num}只个股涨幅超过百分之五。",
    u"板块方面，部分行业板块轮动上涨，前期涨幅较大的方向出现获利回吐。",
    u"资金面上，主力资金全天呈现净流出态势，但尾盘有所回流。",
    u"分析人士认为，在缺乏明确催化因素的情况下，市场短期或以区间震荡为主，可关注业绩确定性较强的方向。",
    u"从技术形态看，指数仍运行于中期均线附近，量能能否持续放大是判断后续走势的关键。",
};

constexpr const char16_t* industryTitles[] = {
    u"{name}行业周度观察",          u"{name}板块{date}表现回顾",     u"{name}行业景气度跟踪：需求端保持平稳",
    u"{name}板块资金流向简析",      u"{name}行业估值处于近年区间中部",
};
// {name} is the board's name here; the subject has no code, so {code} would come out blank.
constexpr const char16_t* industryParagraphs[] = {
    u"{date}，{name}板块在模拟行情中整体波动约{pct}，板块内个股表现分化。",
    u"从成分股看，{name}板块共有{num}只个股收涨，龙头个股成交活跃。",
    u"行业层面，{name}领域近期供需格局基本稳定，上下游价格变化幅度有限。",
    u"估值方面，{name}板块当前市盈率与近三年均值接近，处于合理区间。",
    u"业内人士表示，{name}行业后续表现仍需关注政策环境和需求恢复节奏。",
    u"资金面上，{name}板块近五个交易日主力资金累计净流入额变化约{pct2}。",
};

constexpr const char16_t* announcementTitles[] = {
    u"{name}：{year}年第{quarter}季度报告", u"{name}：董事会决议公告",         u"{name}：监事会决议公告",
    u"{name}：关于召开股东大会的通知",     u"{name}：关于会计政策变更的公告", u"{name}：独立董事述职报告",
};
// {num} is drawn once per text, so the members due, those present and the votes agree: 7, 7 and 7,
// say.
constexpr const char16_t* announcementParagraphs[] = {
    u"本文为演示行情系统为{name}（{code}）生成的模拟公告，不代表公司的任何真实信息披露。",
    u"会议召开情况：会议于{date}以现场结合通讯方式召开，应出席{num}人，实际出席{num}人。",
    u"审议事项：会议审议通过了相关议案，表决结果为同意{num}票，反对0票，弃权0票。",
    u"其他说明：上述事项不会对公司{year}年度的经营情况产生重大影响。",
    u"敬请广大投资者注意投资风险。",
    u"特此公告。",
};

constexpr const char16_t* reportTitles[] = {
    u"{name}：经营稳健，维持关注评级",        u"{name}：{year}年第{quarter}季度业绩点评",
    u"{name}：{industry}业务有望保持增长",    u"{name}深度报告：竞争格局与估值分析",
    u"{name}：毛利率改善，现金流表现良好",
};
constexpr const char16_t* reportParagraphs[] = {
    u"事件：{name}（{code}）发布定期报告，报告期内营业收入同比变化约{pct}，净利润同比变化约{pct2}。",
    u"点评：公司在{industry}领域保持较强的竞争力，主营业务结构稳定，费用率控制良好。",
    u"盈利预测：假设行业需求保持平稳，预计公司未来两年营业收入年均增长约{pct}。",
    u"估值：参考可比公司的估值水平，给予公司合理的估值区间，维持“关注”评级。",
    u"风险提示：行业需求不及预期；原材料价格大幅波动；市场竞争加剧。",
};

constexpr NewsTopicWords securityWords{securityTitles, securityParagraphs, newsOutlets, 3, 60};
constexpr NewsTopicWords marketWords{marketTitles, marketParagraphs, newsOutlets, 20, 300};
constexpr NewsTopicWords industryWords{industryTitles, industryParagraphs, newsOutlets, 3, 60};
constexpr NewsTopicWords announcementWords{announcementTitles, announcementParagraphs, noticeSources, 5, 11};
// No word of a report uses {num}; the range 0 to 0 still lets it be drawn like the others.
constexpr NewsTopicWords reportWords{reportTitles, reportParagraphs, researchHouses, 0, 0};

const NewsTopicWords& newsWordsOf(NewsTopic topic)
{
    switch (topic) {
    case NewsTopic::SecurityNews: return securityWords;
    case NewsTopic::MarketNews: return marketWords;
    case NewsTopic::IndustryNews: return industryWords;
    case NewsTopic::Announcement: return announcementWords;
    case NewsTopic::Report: return reportWords;
    }
    return marketWords;
}

constexpr QStringView newsTitleTag = u"[模拟]";
constexpr QStringView newsSimulatedNote = u"（本文由演示行情系统生成，内容为模拟，不构成投资建议。）";
constexpr QStringView newsParagraphIndent = u"\u3000\u3000";

constexpr int newsFewestParagraphs = 3;
// The smallest pool, the reports', holds five paragraphs, so the most asked for can still be met.
constexpr int newsMostParagraphs = 5;
// Items of a day are published between these times.
constexpr int newsFirstMinute = 7 * 60 + 30;
// From 7:30 the 840 minutes reach to 21:30, so the items' times stay within their day.
constexpr int newsMinutesADay = 14 * 60;

// The topic is part of the seed, so a share's announcements and reports are drawn apart although
// they share its code number.
quint64 newsDaySeed(quint64 seed, const NewsSubject& subject, QDate day)
{
    return drawSeed(seed, DrawPurpose::News, quint64(subject.topic), subject.key, day.toJulianDay());
}

// Replaces each {key} by its value; an unknown key stays as written.
QString newsFilled(QStringView words, const QHash<QStringView, QString>& values)
{
    QString text;
    qsizetype from = 0;
    while (from < words.size()) {
        const qsizetype open = words.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : words.indexOf(u'}', open);
        if (close < 0) {
            text += words.sliced(from);
            break;
        }
        text += words.sliced(from, open - from);
        const QStringView key = words.sliced(open + 1, close - open - 1);
        const auto value = values.constFind(key);
        // Values are appended and not searched again, so a brace within a name stays as it is. For
        // {name}板块 the braces lie at 0 and 5, the key is name and the search goes on at 6.
        text += value != values.cend() ? *value : words.sliced(open, close - open + 1).toString();
        from = close + 1;
    }
    return text;
}

QString newsPercentText(qint64 hundredths)
{
    return QString::number(double(hundredths) / 100, 'f', 2) + u'%';
}

// The quarter last ended before day, and its year.
std::pair<int, int> newsLastQuarter(QDate day)
{
    const int quarter = (day.month() - 1) / 3;
    // February gives 0 finished quarters, hence quarter 4 of the year before; May gives (5 - 1) /
    // 3 = 1 and December 3, both of their own year.
    return quarter == 0 ? std::pair(day.year() - 1, 4) : std::pair(day.year(), quarter);
}

// The day's texts draw their figures in this order, one statement each.
QHash<QStringView, QString> newsPlaceholders(SeededDraws& draws, const NewsSubject& subject,
                                             const NewsTopicWords& words, QDate day)
{
    // Hundredths of a percent: {pct} runs from 0.20% to 6.50%, {pct2} from 0.50% to 30.00%.
    const qint64 pct = draws.within(20, 650);
    const qint64 pct2 = draws.within(50, 3000);
    const qint64 num = draws.within(words.fewest, words.most);
    const auto [year, quarter] = newsLastQuarter(day);
    return {{u"name", subject.name},
            {u"code", subject.code},
            {u"industry", subject.industry},
            {u"date", QStringLiteral("%1月%2日").arg(day.month()).arg(day.day())},
            {u"year", QString::number(year)},
            {u"quarter", QString::number(quarter)},
            {u"pct", newsPercentText(pct)},
            {u"pct2", newsPercentText(pct2)},
            {u"num", QString::number(num)}};
}

// count different paragraphs of the pool, in the pool's order.
std::vector<qsizetype> newsParagraphChoice(SeededDraws& draws, qsizetype poolSize, int count)
{
    std::vector<qsizetype> pool(poolSize);
    for (qsizetype i = 0; i < poolSize; ++i)
        pool[i] = i;
    const qsizetype chosen = std::min<qsizetype>(count, poolSize);
    // A partial shuffle: each place takes one of the entries not yet chosen, so none repeats. With
    // 8 entries and picks 5, 1 and 7, the first three places hold 5, 1 and 7, which sorting turns
    // into 1, 5, 7.
    for (qsizetype i = 0; i < chosen; ++i) {
        const qsizetype pick = i + qsizetype(draws.below(quint64(poolSize - i)));
        std::swap(pool[i], pool[pick]);
    }
    pool.resize(chosen);
    std::sort(pool.begin(), pool.end());
    return pool;
}

QTime newsTimeOfDay(SeededDraws& draws, int serial, int count)
{
    // Each item has its own slice, so a higher serial is later, as latestNews expects. With 3
    // items a slice is 280 minutes, and serial 1 falls between 12:10 and 16:49. The serial has to
    // be below the count; a count of 0 is raised to 1 to avoid dividing by zero.
    const int slice = newsMinutesADay / std::max(count, 1);
    const int minute = newsFirstMinute + serial * slice + int(draws.below(quint64(slice)));
    const int second = int(draws.below(60));
    return QTime(minute / 60, minute % 60, second);
}

}  // namespace

QString NewsText::content() const
{
    QStringList lines;
    for (const QString& paragraph : paragraphs)
        lines << newsParagraphIndent.toString() + paragraph;
    // The note stands last even in a text without paragraphs; no line break follows it.
    lines << newsParagraphIndent.toString() + newsSimulatedNote.toString();
    return lines.join(u"\r\n");
}

int newsCountOn(quint64 seed, const NewsSubject& subject, QDate day)
{
    KeyedDraws draws(newsDaySeed(seed, subject, day));
    // Qt numbers Saturday 6 and Sunday 7. Public holidays count as working days.
    const bool weekend = day.dayOfWeek() >= 6;
    switch (subject.topic) {
    case NewsTopic::MarketNews:
        return weekend ? 1 : 2 + int(draws.below(3));
    case NewsTopic::SecurityNews:
    case NewsTopic::IndustryNews: {
        if (weekend)
            return draws.chance(15) ? 1 : 0;
        // Two statements fix the order of the draws; within one sum the compiler could choose it,
        // and the counts could differ between builds.
        const int first = draws.chance(55) ? 1 : 0;
        const int second = draws.chance(30) ? 1 : 0;
        return first + second;
    }
    case NewsTopic::Announcement:
        // At most one a day, so the serial is 0 for announcements and, below, for reports.
        return !weekend && draws.chance(12) ? 1 : 0;
    case NewsTopic::Report:
        return !weekend && draws.chance(10) ? 1 : 0;
    }
    return 0;
}

NewsText newsText(quint64 seed, const NewsSubject& subject, QDate day, int serial)
{
    const NewsTopicWords& words = newsWordsOf(subject.topic);
    // Seeding with the serial on top of the day's seed lets one item be made without its
    // neighbours.
    SeededDraws draws(drawSeed(newsDaySeed(seed, subject, day), DrawPurpose::News, serial));
    const QHash<QStringView, QString> values = newsPlaceholders(draws, subject, words, day);

    NewsText text;
    const qsizetype title = qsizetype(draws.below(quint64(words.titles.size())));
    text.title = newsTitleTag.toString() + newsFilled(words.titles[title], values);
    const QTime time = newsTimeOfDay(draws, serial, newsCountOn(seed, subject, day));
    text.published = QDateTime(day, time, classlib::chinaZone());
    const qsizetype media = qsizetype(draws.below(quint64(words.media.size())));
    text.media = QString::fromUtf16(words.media[media]);
    const int paragraphs = int(draws.within(newsFewestParagraphs, newsMostParagraphs));
    for (qsizetype paragraph : newsParagraphChoice(draws, qsizetype(words.paragraphs.size()), paragraphs))
        text.paragraphs << newsFilled(words.paragraphs[paragraph], values);
    return text;
}

QString newsAuthor(NewsTopic topic, const QString& media)
{
    // Announcements get 记者 as well, as all topics but reports do.
    return media + (topic == NewsTopic::Report ? QStringLiteral("分析师") : QStringLiteral("记者"));
}

}  // namespace dataserver
