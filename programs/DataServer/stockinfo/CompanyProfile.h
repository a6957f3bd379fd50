#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dataserver {

class InfoKinds;
class Market;
struct Security;

// The standing facts of a listed company: drawn from the market's seed and
// the security (names, places and people are invented), and its listing on
// the market's first trading day, priced from that day's bar.
struct DATASERVER_EXPORT CompanyProfile {
    QString fullName;
    QDate founded;
    QString chairman;
    QString secretary;
    QString region;  // the region board's name, or the exchange's for a share without one
    QString address;
    QString postcode;
    QString phone;
    QString website;
    QString email;
    int employees = 0;
    QString business;  // what the company does, by its industry

    // The initial public offering. Money in Currency yuan.
    qint64 issuePrice = 0;
    qint64 issuedShares = 0;
    qint64 issueCost = 0;
    qint64 lotteryRate = 0;  // Currency percent
    QString underwriter;
    qint64 firstOpen = 0;
    qint64 firstClose = 0;

    bool operator==(const CompanyProfile&) const = default;
};

DATASERVER_EXPORT CompanyProfile companyProfile(const Market& market, const Security& company);

// 上海证券交易所 or 深圳证券交易所.
DATASERVER_EXPORT QString listingExchange(const Security& company);

// The basic information ("股票基本信息") and the profile files GSGK\JBXX
// (company facts), GSGK\ZQGK (security overview) and GSGK\SFGK (initial
// offering), each one record whose fields are named by their captions.
void addCompanyProfileKinds(InfoKinds& kinds);

}  // namespace dataserver
