/*
 * Makes the files behind the terminal's status bar: the scrolling marquee with its items, and the
 * message centre. A marquee list joins the latest market news with fixed advertising rows, and an
 * item's file is then found by the ID of its row, among the advertisements first and the news
 * after. Messages are composed from fixed texts, with a title drawn from the market's seed and the
 * publishing time. addStatusBarFiles ties these makers to file names and reads the market's clock
 * at each request, so nothing is stored between requests.
 */
#include "DataServer/shellfiles/StatusBarFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/newsfiles/NewsLists.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

#include <algorithm>
#include <span>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// The market news the marquee scrolls through, newest first.
constexpr std::size_t marqueeNewsItems = 8;
// Marks the news rows in the Type column, where the advertisements carry 2 or 3.
constexpr int marqueeNewsType = 1;
constexpr int largestProductNumber = 9999;

// An advertising page the marquee links to: the row's ID, its Type (2 or 3),
// title and text, the first five fields of the pop-up parameter (kind, close
// flag, caption, client width and height) and the page's path and
// advertisement id on the HTTP port. The pages echo the placeholders the
// terminal fills in (in lower case, as the terminal lowers the whole template).
struct AdvertisingRow {
    const char16_t* id;
    int type;
    const char16_t* title;
    const char16_t* text;
    // Joined by semicolons; advertisingParameter appends the page as the sixth field.
    const char16_t* window;
    const char16_t* page;
};

const AdvertisingRow advertisingRows[] = {
    {u"GG01", 2, u"[模拟]开通手机行情提醒，重要消息及时送达",
     u"[模拟]在弹出的服务页中填写手机号码即可开通行情提醒。本服务为演示行情系统的模拟页面，不发送短信。",
     u"1;0;岳通资讯服务;600;420", u"/site/ad/gg01?adid=1"},
    {u"GG02", 3, u"[模拟]一对一客服在线，使用问题随时咨询",
     u"[模拟]点击后在屏幕右下角打开一对一客服窗口。本服务为演示行情系统的模拟页面。",
     u"6;0;一对一客服;175;200", u"/site/service/kefu?adid=2"},
};
// Starts with an ampersand because each page above already opens its query with adid.
constexpr QStringView advertisingPlaceholders =
    u"&uin=%uin%&hd=%hd%&pid=%pid%&version=%version%&username=%username%&time=%lctime%&skey=%key%";
constexpr QStringView advertisingMedia = u"岳通资讯";

// The records list their values in this order, and marqueeItem adds its content field at the end;
// a change here must be made in both kinds of row.
QList<FieldDef> marqueeFields()
{
    return {{QStringLiteral("ID"), FieldType::String},        {QStringLiteral("InfoTitle"), FieldType::String},
            {QStringLiteral("Type"), FieldType::Integer},     {QStringLiteral("TypeName"), FieldType::String},
            {QStringLiteral("Media"), FieldType::String},     {QStringLiteral("InfoPublDate"), FieldType::DateTime}};
}

QString advertisingParameter(const AdvertisingRow& row, const QString& webBase)
{
    // For the first row this gives its window fields, beginning "1;0;" and ending "600;420", then
    // a semicolon, the web base, the path and the placeholders. With an empty web base the page is
    // left as a bare path.
    const QString page = webBase + QString::fromUtf16(row.page) + advertisingPlaceholders.toString();
    return QString::fromUtf16(row.window) + u';' + page;
}

// Advertising rows carry the day they run from.
QVariantList advertisingRecord(const AdvertisingRow& row, const QString& webBase, const QDateTime& now)
{
    // Midnight in China of the date in now, so a row keeps the same time all day and moves on with
    // the date.
    const QDateTime runsFrom(now.date(), QTime(0, 0), classlib::chinaZone());
    return {QString::fromUtf16(row.id), QString::fromUtf16(row.title), row.type, advertisingParameter(row, webBase),
            advertisingMedia.toString(), classlib::toDelphiDateTime(runsFrom)};
}

// Null means that the ID is no advertisement, on which marqueeItem turns to the news.
const AdvertisingRow* advertisingRow(QStringView id)
{
    const auto named = [&](const AdvertisingRow& row) { return id.compare(row.id, Qt::CaseInsensitive) == 0; };
    const auto found = std::find_if(std::begin(advertisingRows), std::end(advertisingRows), named);
    return found == std::end(advertisingRows) ? nullptr : found;
}

// "123" of "DataList_123.dat", in any letter case; nothing for another name or
// a number with leading zeros, so that each product has one file.
std::optional<int> marqueeProductNumber(QStringView fileName)
{
    // Kept in a variable of its own, because digits below is only a view of it.
    const QString name = fileName.toString().toCaseFolded();
    const QLatin1StringView prefix("datalist_");
    const QLatin1StringView suffix(".dat");
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return std::nullopt;
    // Prefix and suffix cannot overlap, so a name that passed both tests is long enough for the
    // two cuts. "DataList_.dat" leaves no digits, and toInt rejects that.
    const QStringView digits = QStringView(name).sliced(prefix.size()).chopped(suffix.size());
    bool isNumber = false;
    const int number = digits.toInt(&isNumber);
    // Printing the number again and comparing rejects other spellings of it: "007" reads as 7 but
    // is not "7".
    if (!isNumber || number < 1 || number > largestProductNumber || digits != QString::number(number))
        return std::nullopt;
    return number;
}

// The message centre's kinds of message, as the terminal's options name them.
enum class MessageType { Commentary = 1, Focus = 2, System = 4 };

// The type's number goes into the seed, the ID and the Type column. The spans only view the arrays
// below, which last for the whole run.
struct MessageWords {
    MessageType type;
    std::span<const char16_t* const> titles;
    std::span<const char16_t* const> texts;
};

// The number of titles takes part in the draw, so adding or removing one can change the title a
// given moment shows.
constexpr const char16_t* commentaryTitles[] = {u"两市震荡整理，成交温和", u"指数小幅波动，板块轮动加快",
                                                u"权重股表现平稳，题材股活跃", u"量能略有放大，市场情绪回暖"};
constexpr const char16_t* commentaryTexts[] = {
    u"模拟行情中，两市主要指数在前一交易日收盘附近窄幅波动，成交额与前一交易日大体相当。",
    u"板块方面，部分行业板块轮动上涨，资金在不同方向之间切换较快。",
    u"短线来看，指数仍处于区间震荡之中，投资者可关注成交量的变化。",
};
constexpr const char16_t* focusTitles[] = {u"今日关注：定期报告披露进入密集期", u"今日关注：市场成交结构变化",
                                           u"今日关注：行业景气度跟踪"};
constexpr const char16_t* focusTexts[] = {
    u"本条为演示行情系统生成的每日焦点，内容为模拟，不代表任何真实市场信息。",
    u"可结合个股资讯、研究报告与财务数据，对关注的证券进行跟踪。",
};
constexpr const char16_t* systemTitles[] = {u"行情服务运行正常", u"资讯数据已更新至最新交易日"};
constexpr const char16_t* systemTexts[] = {u"演示行情服务器运行正常，行情、资讯与排名数据按交易日更新。"};

const MessageWords commentaryWords{MessageType::Commentary, commentaryTitles, commentaryTexts};
const MessageWords focusWords{MessageType::Focus, focusTitles, focusTexts};
const MessageWords systemWords{MessageType::System, systemTitles, systemTexts};

constexpr QStringView messageTitleTag = u"[模拟]";
constexpr QStringView messageSimulatedNote = u"（本消息由演示行情系统生成，内容为模拟，不构成投资建议。）";

// A message of the centre published at a moment, its title drawn from the
// market's seed and the moment, so that one moment always says the same.
QVariantList messageRecord(quint64 seed, const MessageWords& words, const QDateTime& published)
{
    // The type is part of the seed, so two kinds of message published at the same second have
    // draws of their own.
    SeededDraws draws(drawSeed(seed, DrawPurpose::ShellNotices, quint64(words.type), published.toSecsSinceEpoch()));
    // Drawn below the number of titles to serve as an index, so a kind of message needs at least
    // one title.
    const auto chosen = qsizetype(draws.below(quint64(words.titles.size())));
    QStringList lines;
    for (const char16_t* text : words.texts)
        lines << QString::fromUtf16(text);
    lines << messageSimulatedNote.toString();
    // Fourteen digits of time and the type: a commentary of 14:55:00 on 5 March 2024 gets
    // 202403051455001. The last digit keeps apart messages of different kinds from one second.
    const QString id = published.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(int(words.type));
    const QString title = messageTitleTag.toString() + QString::fromUtf16(words.titles[chosen]);
    return {id, int(words.type), title, lines.join(u"\r\n"), classlib::toDelphiDateTime(published)};
}

}  // namespace

std::optional<QByteArray> marqueeList(const Market& market, int productNumber, const QDateTime& now,
                                      const QString& webBase)
{
    // Repeats the range check of marqueeProductNumber for callers that bring a number of their
    // own. The number is used for nothing else, so all products get the same rows.
    if (productNumber < 1 || productNumber > largestProductNumber)
        return std::nullopt;
    classlib::DataPacket packet;
    packet.fields = marqueeFields();
    const NewsSubject news = marketNewsSubject();
    std::vector<NewsItemKey> items = latestNews(market.seed(), news, now);
    // The smaller of the two sizes, so that a short list is not filled up with empty keys.
    items.resize(std::min(items.size(), marqueeNewsItems));
    for (const NewsItemKey& key : items) {
        const NewsText text = newsText(market.seed(), news, key.day, key.serial);
        packet.rows.push_back({key.id(), text.title, marqueeNewsType, QString(), text.media,
                               classlib::toDelphiDateTime(text.published)});
    }
    // Placed after the news and not counted in its limit, so the list has rows even when there is
    // no news.
    for (const AdvertisingRow& row : advertisingRows)
        packet.rows.push_back(advertisingRecord(row, webBase, now));
    return classlib::writeDataPacket(packet);
}

std::optional<QByteArray> marqueeItem(const Market& market, QStringView id, const QDateTime& now)
{
    // Advertisements go first, as newsItemFile handles whatever ID is left.
    const AdvertisingRow* row = advertisingRow(id);
    if (!row)
        return newsItemFile(market.seed(), marketNewsSubject(), id, now);
    classlib::DataPacket packet;
    // The content field is appended here just as the text is appended to the record below, which
    // keeps the two in step.
    packet.fields = marqueeFields() << FieldDef{QStringLiteral("content"), FieldType::Memo};
    // The item names no page: the marquee opens the page from the list's row.
    packet.rows.push_back(advertisingRecord(*row, QString(), now) << QString::fromUtf16(row->text));
    return classlib::writeDataPacket(packet);
}

QByteArray messageCentreList(const Market& market, const QDateTime& now)
{
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("ID"), FieldType::String},
                     {QStringLiteral("Type"), FieldType::Integer},
                     {QStringLiteral("InfoTitle"), FieldType::String},
                     {QStringLiteral("Content"), FieldType::Memo},
                     {QStringLiteral("InfoPublDate"), FieldType::DateTime}};
    // Without the milliseconds, two requests within one second give the same records.
    const QDateTime moment = now.addMSecs(-now.time().msec());
    // The first two messages trail the clock: at 10:30:00 they are dated 10:25:00 and 10:05:00. A
    // request a second later therefore gets new IDs for them.
    packet.rows.push_back(messageRecord(market.seed(), commentaryWords, moment.addSecs(-5 * 60)));
    packet.rows.push_back(messageRecord(market.seed(), focusWords, moment.addSecs(-25 * 60)));
    // Dated 15:30 of the trading day before, so this message stays the same from request to
    // request through the day. It is left out when the calendar has no earlier trading day.
    if (const std::optional<QDate> lastDay = market.calendar().previousTradingDay(now.date()))
        packet.rows.push_back(
            messageRecord(market.seed(), systemWords, QDateTime(*lastDay, QTime(15, 30), classlib::chinaZone())));
    return classlib::writeDataPacket(packet);
}

void addStatusBarFiles(ContentFiles& files, const Market& market, WebBase webBase)
{
    // The function owns its copy of webBase and calls it for each list, so the address is asked
    // for only when a file is made.
    files.addFolder(QStringLiteral("KTLV/资讯中心走马灯"),
                    [&market, webBase = std::move(webBase)](QStringView name) -> std::optional<QByteArray> {
                        const QDateTime now = market.clock().now().time;
                        // List names are tried first, since they end in .dat as well. A name such
                        // as "DataList_0.dat" is no list and goes on as the item ID "DataList_0".
                        if (const std::optional<int> product = marqueeProductNumber(name))
                            return marqueeList(market, *product, now, webBase());
                        if (!name.endsWith(u".dat", Qt::CaseInsensitive))
                            return std::nullopt;
                        // Removes the four characters of ".dat", which the test above has made
                        // sure of.
                        return marqueeItem(market, name.chopped(4), now);
                    });
    files.addFile(QStringLiteral("KTLV/消息中心/DataList.dat"), [&market](QStringView) -> std::optional<QByteArray> {
        return messageCentreList(market, market.clock().now().time);
    });
}

}  // namespace dataserver
