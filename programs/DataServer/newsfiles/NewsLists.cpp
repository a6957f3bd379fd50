/*
 * Works out which of a subject's items exist and are published at a given moment, and writes them
 * as data packets. Nothing is stored: counts and texts come out the same for the same seed,
 * subject, day and serial, so an ID taken from a list is enough to make the article again. The
 * list walk and the single lookup apply the same limits of age and time.
 */
#include "DataServer/newsfiles/NewsLists.h"

#include "DataServer/market/SeededDraws.h"
#include "DataServer/newsfiles/NewsText.h"

#include "classlib/DataPacket.h"

#include <algorithm>

namespace dataserver {
namespace {

constexpr int shortestNewsList = 10;
constexpr int longestNewsList = 20;
constexpr qsizetype newsIdDigits = 10;
// Picks the stream of a list's length, apart from the streams of the days.
constexpr qint64 newsListLengthKey = -1;

using classlib::FieldDef;
using classlib::FieldType;

QList<FieldDef> newsListFields()
{
    return {{QStringLiteral("InfoTitle"), FieldType::String},
            {QStringLiteral("InfoPublDate"), FieldType::DateTime},
            {QStringLiteral("Media"), FieldType::String},
            {QStringLiteral("ID"), FieldType::String}};
}

QVariantList newsRecord(const NewsText& text, const NewsItemKey& key)
{
    return {text.title, classlib::toDelphiDateTime(text.published), text.media, key.id()};
}

// Drawn from the subject and the day, so the list's length stays put all day and may change at
// midnight.
int newsListLength(quint64 seed, const NewsSubject& subject, QDate today)
{
    KeyedDraws draws(
        drawSeed(seed, DrawPurpose::News, quint64(subject.topic), subject.key, today.toJulianDay(), newsListLengthKey));
    return int(draws.within(shortestNewsList, longestNewsList));
}

// Today is 0 days back and 730 days back is the last kept; a day still to come is not kept.
bool isKeptDay(QDate day, QDate today)
{
    return day <= today && day.daysTo(today) < newsDaysKept;
}

// Only today's items can still lie ahead of the moment.
bool isPublished(quint64 seed, const NewsSubject& subject, const NewsItemKey& key, const QDateTime& now)
{
    // An earlier day is settled without making the text. The date is read in now's own zone, so
    // now has to be in China time like the publication times.
    return key.day < now.date() || newsText(seed, subject, key.day, key.serial).published <= now;
}

}  // namespace

QString NewsItemKey::id() const
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(serial, 2, 10, QLatin1Char('0'));
}

std::optional<NewsItemKey> NewsItemKey::fromId(QStringView id)
{
    // Size and plain digits are tested first, so the slices below stay in range and toInt sees no
    // sign or space.
    if (id.size() != newsIdDigits || !std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const QDate day = QDate::fromString(id.first(8).toString(), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return std::nullopt;
    return NewsItemKey{day, id.sliced(8).toInt()};
}

std::vector<NewsItemKey> latestNews(quint64 seed, const NewsSubject& subject, const QDateTime& now)
{
    const QDate today = now.date();
    const qsizetype length = newsListLength(seed, subject, today);
    std::vector<NewsItemKey> items;
    const auto full = [&] { return qsizetype(items.size()) >= length; };
    // Serials run downwards because a higher serial is published later in the day. A day without
    // items is passed over, and an item still ahead of the moment is skipped without ending the
    // walk.
    for (QDate day = today; isKeptDay(day, today) && !full(); day = day.addDays(-1))
        for (int serial = newsCountOn(seed, subject, day) - 1; serial >= 0 && !full(); --serial)
            if (isPublished(seed, subject, {day, serial}, now))
                items.push_back({day, serial});
    return items;
}

QByteArray newsListFile(quint64 seed, const NewsSubject& subject, const QDateTime& now)
{
    classlib::DataPacket packet;
    packet.fields = newsListFields();
    for (const NewsItemKey& key : latestNews(seed, subject, now))
        packet.rows.push_back(newsRecord(newsText(seed, subject, key.day, key.serial), key));
    return classlib::writeDataPacket(packet);
}

std::optional<NewsText> publishedNewsItem(quint64 seed, const NewsSubject& subject, const NewsItemKey& key,
                                          const QDateTime& now)
{
    // A day with 2 items has serials 0 and 1, so an ID ending in 02 gives nothing.
    if (!isKeptDay(key.day, now.date()) || key.serial < 0 || key.serial >= newsCountOn(seed, subject, key.day))
        return std::nullopt;
    NewsText text = newsText(seed, subject, key.day, key.serial);
    if (text.published > now)
        return std::nullopt;
    return text;
}

std::optional<QByteArray> newsItemFile(quint64 seed, const NewsSubject& subject, QStringView id,
                                       const QDateTime& now)
{
    const std::optional<NewsItemKey> key = NewsItemKey::fromId(id);
    if (!key)
        return std::nullopt;
    const std::optional<NewsText> text = publishedNewsItem(seed, subject, *key, now);
    if (!text)
        return std::nullopt;
    classlib::DataPacket packet;
    // The content goes last in the fields and in the record alike, since the values carry no names
    // of their own.
    packet.fields = newsListFields() << FieldDef{QStringLiteral("content"), FieldType::Memo};
    packet.rows.push_back(newsRecord(*text, *key) << text->content());
    return classlib::writeDataPacket(packet);
}

}  // namespace dataserver
