#pragma once

#include "DataServer/fundinfo/FundProfile.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

// An announcement of the fund, written by the server about the fund's own
// events: its founding and listing, each period's report, each dividend and
// split. Its ID is the fund's code, the day (yyyymmdd) and its serial among
// the fund's announcements of the day (two digits), so that the ID alone
// names it.
struct FundArticle {
    enum class Subject { Founding, Listing, Report, Dividend, Split };

    Subject subject = Subject::Founding;
    QDate day;
    int serial = 0;
    QDate about;  // the report's period, the dividend's registration, the split's day
    QString id;
    QString title;
    QString reportKind;  // 季度报告, 半年度报告, 年度报告; empty for other announcements
    QString media;       // where a report was published; empty for other announcements

    bool isReport() const { return subject == Subject::Report; }
};

// The announcements published by the last day, newest first.
std::vector<FundArticle> fundAnnouncements(const FundContext& fund);

// The text of an announcement, marked as simulated.
QString fundArticleText(const FundContext& fund, const FundArticle& article);

// An item of the fund's news and comment: the news tree's item of the fund,
// its ID prefixed with the fund's code.
struct FundNewsItem {
    QString id;
    QString title;
    QDate day;
};

// The news tree's latest items of the fund published on trading days by the
// market's moment, newest first.
std::vector<FundNewsItem> fundNews(const FundContext& fund);
// The text of the news tree's item of the fund with this ID (the tree's, without
// the code); nothing for an ID that names no such item.
std::optional<QString> fundNewsText(const FundContext& fund, QStringView treeId);

// The length of the IDs of announcements and news: the code and ten digits.
inline constexpr qsizetype fundArticleIdLength = 16;
// The fund code an ID starts with; empty for what is no ID.
QStringView fundCodeOfArticleId(QStringView id);

}  // namespace dataserver
