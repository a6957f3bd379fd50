#pragma once

#include "dataserver_export.h"

#include "classlib/DataFields.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dataserver {

class InfoKinds;
class Market;
struct Security;

// One text of a company's information lists, as its list row and its detail
// show it. Each kind of list fills what its columns read.
struct DATASERVER_EXPORT CompanyArticle {
    QString id;           // the company's code and the text's key within its kind: digits only
    QString title;
    QDateTime published;  // China time
    QString media;
    QString author;
    QString category;     // the kind of notice or forecast
    QString document;     // the full text's file name below the notices' web address
    QString summary;
    QString reason;
    QString content;
};

// The texts the server writes itself: titles tagged as simulated, and bodies
// of paragraphs closed by the note that they are, as the news tree writes them.
DATASERVER_EXPORT QString simulatedTitle(const QString& title);
DATASERVER_EXPORT QString simulatedContent(const QStringList& paragraphs);

// A text's ID: the company's six digits followed by its key.
DATASERVER_EXPORT QString companyArticleId(const Security& company, QStringView key);
// The company whose text the ID names; null for none.
DATASERVER_EXPORT const Security* articleCompany(const Market& market, QStringView id);

// The file name of a text's full document: the prefix, the ID and a kind of
// document (PDF mostly, else Word, text or spreadsheet) drawn for the ID.
DATASERVER_EXPORT QString articleDocument(quint64 seed, QStringView prefix, const QString& id);

// The texts of one kind of a company.
class DATASERVER_EXPORT ArticleSource {
public:
    virtual ~ArticleSource() = default;

    // The texts the lists show on a trading day, newest first.
    virtual std::vector<CompanyArticle> articles(const Market& market, const Security& company,
                                                 QDate tradingDay) const = 0;
    // The text of the ID published by the trading day's information moment;
    // by default the one of the list with that ID.
    virtual std::optional<CompanyArticle> article(const Market& market, const Security& company, QStringView id,
                                                  QDate tradingDay) const;
};

// A column of a list packet and what it takes from the text.
struct DATASERVER_EXPORT ArticleColumn {
    classlib::FieldDef field;
    std::function<QVariant(const CompanyArticle&)> value;
};

DATASERVER_EXPORT ArticleColumn articleIdColumn();
DATASERVER_EXPORT ArticleColumn articleTextColumn(const QString& name, QString CompanyArticle::*member);
DATASERVER_EXPORT ArticleColumn articleMomentColumn(const QString& name);

// A list kind ("<list>\<code>") and its detail kind ("<detail>\<ID>"): the
// list has the columns, one record a text; the detail one record of the text
// in contentField (its first field, which some pages read by position), the
// ID and the title.
struct DATASERVER_EXPORT ArticleKind {
    QString list;
    QString detail;
    std::vector<ArticleColumn> columns;
    QString contentField;
};

DATASERVER_EXPORT void addArticleKinds(InfoKinds& kinds, ArticleKind kind, std::shared_ptr<const ArticleSource> source);

}  // namespace dataserver
