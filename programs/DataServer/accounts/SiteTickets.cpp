/*
 * Issues random one-use tickets and checks them against the account and machine they were granted
 * to. Grants live in a hash keyed by ticket, and issuing one first makes room so that the hash
 * never exceeds its limit. Redeeming removes the grant, whether it was still good or already
 * expired.
 */
#include "DataServer/accounts/SiteTickets.h"

#include "classlib/ChinaClock.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace dataserver {

QString randomTicket()
{
    // Four 32-bit words are 16 bytes, hence 32 hexadecimal digits.
    std::array<quint32, 4> random;
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(random.data()), sizeof(random)).toHex().toUpper());
}

QString SiteTickets::issue(const QString& uin, const QString& machineDigest)
{
    const QDateTime now = classlib::chinaNow();
    makeRoom(now);
    const QString ticket = randomTicket();
    grants_.insert(ticket, {uin, machineDigest, now.addSecs(std::chrono::seconds(lifetime_).count())});
    return ticket;
}

SiteTickets::Outcome SiteTickets::redeem(const QString& ticket, const QString& uin, const QString& machineDigest)
{
    const auto found = grants_.constFind(ticket);
    // A mismatch returns before the erase, so a wrong guess does not use up the rightful holder's
    // ticket.
    if (found == grants_.cend() || found->uin != uin
        || found->machineDigest.compare(machineDigest, Qt::CaseInsensitive) != 0)
        return Outcome::Unknown;
    // Worked out before the erase, which invalidates found. A ticket is already expired at the
    // exact moment its lifetime ends.
    const bool expired = found->expires <= classlib::chinaNow();
    grants_.erase(found);
    return expired ? Outcome::Expired : Outcome::Redeemed;
}

void SiteTickets::makeRoom(const QDateTime& now)
{
    if (grants_.size() < MostKept)
        return;
    // Expired grants are swept only when the hash is full, so kept() may count some of them until
    // then.
    grants_.removeIf([&](const auto& entry) { return entry.value().expires <= now; });
    if (grants_.size() < MostKept)
        return;
    // All lifetimes are equal: the one that expires first is the oldest.
    const auto oldest = std::min_element(grants_.cbegin(), grants_.cend(), [](const Grant& a, const Grant& b) {
        return a.expires < b.expires;
    });
    grants_.erase(oldest);
}

}  // namespace dataserver
