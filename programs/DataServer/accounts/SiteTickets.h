#pragma once

#include "dataserver_export.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>

namespace dataserver {

// 32 upper-case hexadecimal digits from the system's random source: a ticket
// or a token nobody can guess.
DATASERVER_EXPORT QString randomTicket();

// The tickets the simulated account site hands out on its external-account
// login pages. A ticket logs in once: as the UIN it was issued for, from the
// machine whose page asked for it (the digest of its disk serial, as the login
// request carries it), until it expires. Used on the server's thread only.
class DATASERVER_EXPORT SiteTickets {
public:
    enum class Outcome { Redeemed, Unknown, Expired };

    // Tickets kept at most: when more are issued, the expired go, then the
    // ones that expire first.
    static constexpr qsizetype MostKept = 10'000;

    explicit SiteTickets(std::chrono::minutes lifetime) : lifetime_(lifetime) {}

    QString issue(const QString& uin, const QString& machineDigest);
    // A ticket redeemed or found expired is gone; one asked for with another
    // UIN or from another machine stays as it was.
    Outcome redeem(const QString& ticket, const QString& uin, const QString& machineDigest);
    qsizetype kept() const { return grants_.size(); }

private:
    struct Grant {
        QString uin;
        QString machineDigest;
        QDateTime expires;
    };

    void makeRoom(const QDateTime& now);

    std::chrono::minutes lifetime_;
    QHash<QString, Grant> grants_;
};

}  // namespace dataserver
