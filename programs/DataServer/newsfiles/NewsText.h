#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dataserver {

// What a stream of texts is about. The values pick the streams, so they are
// part of the market like the draw purposes.
enum class NewsTopic : quint64 {
    SecurityNews = 1,
    MarketNews = 2,
    IndustryNews = 3,
    Announcement = 4,
    Report = 5,
};

// Whose texts: a security, an industry board or the whole market.
struct DATASERVER_EXPORT NewsSubject {
    NewsTopic topic = NewsTopic::MarketNews;
    quint64 key = 0;   // a code number, a board's sub type id, 0 for the market
    QString name;      // the security's or the board's name; empty for the market
    QString code;      // the security's six digits, else empty
    QString industry;  // the security's industry, else empty
};

// One generated item: the stand-in's own words about the simulated market,
// marked as such, never real news. Outlets and research houses are invented.
struct DATASERVER_EXPORT NewsText {
    QString title;
    QDateTime published;  // China time
    QString media;
    QStringList paragraphs;

    // The paragraphs as the article shows them, each indented on a line of
    // its own, closed by the note that the text is simulated.
    QString content() const;
};

// How many items the subject has on a day: a few at most, fewer on weekends.
// A function of the seed, the subject's topic and key, and the day.
DATASERVER_EXPORT int newsCountOn(quint64 seed, const NewsSubject& subject, QDate day);

// Item serial (0 for the day's first, below newsCountOn) of the subject's day;
// later serials are published later in the day.
DATASERVER_EXPORT NewsText newsText(quint64 seed, const NewsSubject& subject, QDate day, int serial);

// Who signs a text of the topic for its outlet or research house: an analyst
// of the house for a research report, a reporter of the outlet otherwise.
DATASERVER_EXPORT QString newsAuthor(NewsTopic topic, const QString& media);

}  // namespace dataserver
