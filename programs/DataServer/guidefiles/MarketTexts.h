#pragma once

#include "dataserver_export.h"

#include "DataServer/newsfiles/NewsLists.h"
#include "DataServer/newsfiles/NewsText.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace dataserver {

class Market;
struct Security;

// One text of a company's folder of the news tree, as the market-wide lists
// show it: the same words as KTLV\GLZX\股票\<code>\.
struct DATASERVER_EXPORT MarketText {
    const Security* company = nullptr;
    NewsItemKey key;
    NewsText text;

    // The company's six digits followed by the text's ID in the news tree.
    QString id() const;
};

// The latest texts of a topic (news or research reports) of the companies the
// market lists by name (its real A shares, not the generated ones), published
// by now, newest first (equal moments by ID), at most count of them.
DATASERVER_EXPORT std::vector<MarketText> latestMarketTexts(const Market& market, NewsTopic topic,
                                                            const QDateTime& now, int count);

// The text of the topic an ID names (see MarketText::id), of any A or B share;
// nothing for an ID of no text published by now.
DATASERVER_EXPORT std::optional<MarketText> marketText(const Market& market, NewsTopic topic, QStringView id,
                                                       const QDateTime& now);

}  // namespace dataserver
