#pragma once

#include "dataserver_export.h"

#include "DataServer/FaultInjection.h"
#include "DataServer/LoginThrottle.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <QHostAddress>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// The server's own configuration file, an ini:
//
//   [Server]
//   ListenAddress=127.0.0.1      loopback unless told otherwise
//   Port=9100                    0 takes a free port
//   HttpPort=9101                0 takes a free port
//   ContentFolder=content        relative to the configuration file's folder
//   DataFolder=data              where the server keeps what users save (their
//                                stock lists); relative as ContentFolder, made
//                                when first needed
//   RefuseSecondLogin=0          1: a second login of an online account fails
//   TicketLifetime=1440          minutes a login ticket stays valid
//   MaxConnections=1000          clients served at once on each port (client,
//                                HTTP); more are refused
//   MaxConnectionsPerAddress=32  clients served at once from one address on the
//                                client port; more from it are refused
//   LoginTimeout=10              seconds a client may stay connected without
//                                being logged in
//   UnsentLimitKiB=32768         a client whose replies and pushes waiting to
//                                be sent pass this is disconnected; at least
//                                twice the largest frame (32768)
//   HttpHeadTimeout=10000        milliseconds an HTTP client has to send its request
//                                head, and then to take each piece of the response
//   LoginDelay=500               milliseconds a login waits after a failure from its
//                                address (or of its account name, from an address
//                                that failed); doubles with each further failure;
//                                0 turns the throttle off
//   LongestLoginDelay=8000       where the doubling stops; the terminal gives a
//                                login 10 seconds
//
//   [Market]
//   Seed=20240614                the market's prices and securities follow from it
//   PushInterval=3000            milliseconds between two pushes of the quotes
//
//   [Account <user name>]
//   UIN=10000001                 default: the user name
//   PasswordHash=pbkdf2-sha256$...   see PasswordHash.h; DataServer --hash-password
//   State=active                 active, disabled, not activated or frozen
//   Product=Standard             the [Product ...] section of its rights
//
//   [Product <name>]
//   Function.<FunctionID>=<PowerTypeID>[,<NoPowerTo>[,<NoPowerToParam>]]
//   Param.<ParamID>=<ParamValue>
//
//   [AccountSite]                the simulated account site: logins without a
//                                configured account, sign-up and password reset
//   FreeProduct=Preview          the [Product ...] whose rights a login without an
//                                account gets; none: such logins have no rights
//   ExternalProduct=Standard     the same for an external-account login
//   TicketLifetime=10            minutes a ticket of the site's login pages stays
//                                valid; each logs in once
//   RequestsPerConnection=5      sign-up and reset requests one connection may send
//   SignUpBadLength=2000         the sign-up answer for a phone number that is none
//   SignUpRegistered=1376269     ... for one that has an account already
//   ResetBadName=101             the reset answer for a name that is no phone number
//   ResetNotRegistered=103       ... for a phone number without an account
//
//   [Urls]                       further directory addresses besides WebInfo;
//   <Name>=<url>                 a url without a scheme is below the HTTP port
//
//   [Faults]
//   ErrorReply.<service>/<msgId>=<code>,<message>
//   MissingFields.<service>/<msgId>=<field>,<field>...
//   ReplyDelay.<service>/<msgId>=<milliseconds>
//   DropAfterFrames=<n>
//   RefuseLogins=<result code>
namespace dataserver {

enum class AccountState { Active, Disabled, NotActivated, Frozen };

// One row of the function rights: the address, how it may be used
// (1 granted, 2 shown but redirected, 3 hidden), where to go instead.
struct FunctionRight {
    int functionId = 0;
    int powerTypeId = 1;
    int noPowerTo = -1;
    QString noPowerToParam;
    QString powerFrom;
    bool operator==(const FunctionRight&) const = default;
};

struct ParamRight {
    int paramId = 0;
    QString value;
    bool operator==(const ParamRight&) const = default;
};

struct ProductRights {
    QString name;
    std::vector<FunctionRight> functions;
    std::vector<ParamRight> params;
};

struct Account {
    QString userName;
    QString uin;
    QString passwordHash;
    AccountState state = AccountState::Active;
    ProductRights rights;
};

// What the simulated account site answers: the rights of the logins it lets in
// without a configured account, and the result codes of its messages.
struct AccountSiteSettings {
    ProductRights freeRights;
    ProductRights externalRights;
    std::chrono::minutes ticketLifetime{10};
    int requestsPerConnection = 5;
    std::uint32_t signUpBadLength = 2000;
    std::uint32_t signUpRegistered = 1376269;
    std::uint32_t resetBadName = 101;
    std::uint32_t resetNotRegistered = 103;
};

struct DirectoryUrl {
    QString name;
    QString url;
};

// What one client may hold of the server.
struct ConnectionLimits {
    int connections = 1000;
    // Of those, from one address, on each port: one address cannot take every place
    // (see ConnectionPlaces for the part kept for addresses that hold few).
    int connectionsPerAddress = 32;
    std::chrono::milliseconds loginTimeout{10'000};
    // Twice the largest frame, so that one large reply never trips it.
    qint64 unsentBytes = 32 * 1024 * 1024;
    // Items one subscribed channel may hold: a few times the whole market.
    int itemsPerChannel = 20'000;
    // Items the channels of one session hold together: ten times the whole market.
    int itemsPerSession = 50'000;
};

struct DATASERVER_EXPORT ServerConfig {
    QHostAddress listenAddress{QHostAddress::LocalHost};
    quint16 port = 9100;
    quint16 httpPort = 9101;
    QString contentFolder;
    // Empty: what users save lasts only while the server runs.
    QString dataFolder;
    bool refuseSecondLogin = false;
    std::chrono::minutes ticketLifetime{24 * 60};
    ConnectionLimits limits;
    std::chrono::milliseconds httpHeadTimeout{10'000};
    LoginThrottle::Settings loginThrottle;
    std::vector<Account> accounts;
    AccountSiteSettings accountSite;
    std::vector<DirectoryUrl> urls;
    FaultInjection faults;
    quint64 marketSeed = 20240614;
    std::chrono::milliseconds pushInterval{3000};
    // Set on the command line, not in the file: China time unless a day is replayed.
    MarketClock marketClock{TradingCalendar::shipped()};

    const Account* account(const QString& userName) const;
    const Account* accountByUin(const QString& uin) const;
};

// Reads the configuration file; nothing, with every problem listed in error,
// when it cannot be read or holds faulty entries.
DATASERVER_EXPORT std::optional<ServerConfig> loadServerConfig(const QString& path, QString* error);

}  // namespace dataserver
