#pragma once

#include "dataserver_export.h"

#include "DataServer/newsfiles/NewsText.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

// One item of a subject's texts: its day and its serial within the day. Its
// ID is the day as yyyymmdd followed by the serial in two digits.
struct DATASERVER_EXPORT NewsItemKey {
    QDate day;
    int serial = 0;

    QString id() const;
    // Nothing for anything but ten digits naming a valid day.
    static std::optional<NewsItemKey> fromId(QStringView id);
};

// How far back a subject's items are kept: a list reaches back no further,
// and an older ID names no item.
inline constexpr int newsDaysKept = 731;

// The subject's latest items published by now (China time), newest first:
// between 10 and 20 of them (as many as the days kept hold, should they hold
// fewer).
DATASERVER_EXPORT std::vector<NewsItemKey> latestNews(quint64 seed, const NewsSubject& subject, const QDateTime& now);

// The list file of the latest items: a data packet of InfoTitle, InfoPublDate,
// Media and ID, one record an item.
DATASERVER_EXPORT QByteArray newsListFile(quint64 seed, const NewsSubject& subject, const QDateTime& now);

// The text of the item the key names; nothing for a key that names no item of
// the subject in the days kept up to now, nor one published later than now.
DATASERVER_EXPORT std::optional<NewsText> publishedNewsItem(quint64 seed, const NewsSubject& subject,
                                                            const NewsItemKey& key, const QDateTime& now);

// The file of the item the ID names: one record of the list's fields and
// "content", the article. Nothing for an ID that names no item of the subject
// in the days kept up to now, nor one published later than now.
DATASERVER_EXPORT std::optional<QByteArray> newsItemFile(quint64 seed, const NewsSubject& subject, QStringView id,
                                                         const QDateTime& now);

}  // namespace dataserver
