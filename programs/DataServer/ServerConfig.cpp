/*
 * Loads the server's ini file into a ServerConfig, or returns nothing and the list of problems
 * found. loadServerConfig checks that the file can be read and hands it to a ConfigReader, whose
 * read() fills one config section by section. A helper that meets a bad entry adds a line to the
 * shared problems_ list and goes on with a substitute value. Such a value never gets out, because
 * read() returns the config only while that list is empty. Defaults come from the members of
 * ServerConfig or from the fallbacks given here.
 */
#include "DataServer/ServerConfig.h"

#include "DataServer/PasswordHash.h"

#include "classlib/IniFile.h"
#include "qpl/Wire.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace dataserver {
namespace {

constexpr QLatin1StringView ServerSection("Server");
constexpr QLatin1StringView UrlsSection("Urls");
constexpr QLatin1StringView AccountSiteSection("AccountSite");
constexpr QLatin1StringView FaultsSection("Faults");
// The space at the end belongs to the prefix: it keeps [AccountSite] from being read as the
// account "Site".
constexpr QLatin1StringView AccountPrefix("Account ");
constexpr QLatin1StringView ProductPrefix("Product ");

// Takes decimal, or hexadecimal after "0x" in either letter case: "31" and "0x1F" both give 31.
// Empty text, trailing letters and values beyond 64 bits give nothing, so callers can tell a bad
// entry from a zero.
std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.sliced(2).toLongLong(&ok, 16)
                                                                                    : text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// Letter case and extra blanks do not matter: "Not   Activated" is simplified to one blank and
// matches "not activated". Unknown text gives nothing, and the caller reports it.
std::optional<AccountState> parseState(const QString& text)
{
    static const std::pair<const char*, AccountState> states[] = {
        {"active", AccountState::Active},
        {"disabled", AccountState::Disabled},
        {"not activated", AccountState::NotActivated},
        {"frozen", AccountState::Frozen},
    };
    const QString simplified = text.simplified();
    for (const auto& [name, state] : states) {
        if (simplified.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return state;
    }
    return std::nullopt;
}

// "<prefix><rest>" without regard to letter case: the rest, else nothing.
std::optional<QString> afterPrefix(const QString& text, const QString& prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    return text.sliced(prefix.size()).trimmed();
}

// Reads the ini and gathers every problem before giving up.
class ConfigReader {
public:
    explicit ConfigReader(const QString& path) : ini_(path), folder_(QFileInfo(path).absolutePath()) {}

    // Every section is read even after a problem, so one run lists them all, joined by "; ". error
    // may be null; the result is then the only sign of failure.
    std::optional<ServerConfig> read(QString* error)
    {
        ServerConfig config;
        readServer(config);
        readMarket(config);
        readAccounts(config);
        readAccountSite(config.accountSite);
        readUrls(config);
        readFaults(config.faults);
        if (problems_.isEmpty())
            return config;
        if (error)
            *error = QStringLiteral("%1: %2").arg(ini_.path(), problems_.join(QStringLiteral("; ")));
        return std::nullopt;
    }

private:
    void problem(const QString& text) { problems_ << text; }

    QString value(const QString& section, const QString& key, const QString& fallback = {}) const
    {
        return ini_.readString(section, key, fallback);
    }

    // A missing key gives the fallback, which is not checked against the range. A key that is
    // present must parse and lie within min and max, both included; otherwise the problem is
    // recorded and nothing is returned. The value_or() of a caller therefore only matters once the
    // config is already bound to be refused.
    std::optional<qint64> integer(const QString& section, const QString& key, qint64 fallback, qint64 min, qint64 max)
    {
        if (!ini_.valueExists(section, key))
            return fallback;
        const std::optional<qint64> number = parseInteger(value(section, key));
        if (!number || *number < min || *number > max) {
            problem(QStringLiteral("[%1] %2 must be a number from %3 to %4").arg(section, key).arg(min).arg(max));
            return std::nullopt;
        }
        return number;
    }

    // The range check makes the narrowing cast lossless: 65535 is the largest value a quint16
    // holds.
    quint16 port(const QString& key, quint16 fallback)
    {
        return static_cast<quint16>(integer(ServerSection, key, fallback, 0, 65535).value_or(fallback));
    }

    void readServer(ServerConfig& config)
    {
        const QString address = value(ServerSection, QStringLiteral("ListenAddress"), QStringLiteral("127.0.0.1"));
        // Only a literal IP address passes; no name is looked up, so a host name such as localhost
        // is reported as a problem.
        if (!config.listenAddress.setAddress(address))
            problem(QStringLiteral("[Server] ListenAddress %1 is no address").arg(address));
        config.port = port(QStringLiteral("Port"), config.port);
        config.httpPort = port(QStringLiteral("HttpPort"), config.httpPort);
        // Only the numbers 0 and 1 are accepted; words such as "true" are reported.
        config.refuseSecondLogin =
            integer(ServerSection, QStringLiteral("RefuseSecondLogin"), 0, 0, 1).value_or(0) == 1;
        config.ticketLifetime = std::chrono::minutes(
            integer(ServerSection, QStringLiteral("TicketLifetime"), config.ticketLifetime.count(), 1, 366 * 24 * 60)
                .value_or(0));
        config.httpHeadTimeout = std::chrono::milliseconds(
            integer(ServerSection, QStringLiteral("HttpHeadTimeout"), config.httpHeadTimeout.count(), 1, 600'000)
                .value_or(0));

        readLimits(config.limits);
        readLoginThrottle(config.loginThrottle);

        const QString content = value(ServerSection, QStringLiteral("ContentFolder"), QStringLiteral("content"));
        config.contentFolder = QDir::cleanPath(QDir(folder_).absoluteFilePath(content));
        const QString data = value(ServerSection, QStringLiteral("DataFolder"), QStringLiteral("data"));
        config.dataFolder = QDir::cleanPath(QDir(folder_).absoluteFilePath(data));
        // Only the content folder has to exist at startup; the data folder is not checked here.
        if (!QFileInfo(config.contentFolder).isDir())
            problem(QStringLiteral("content folder %1 does not exist").arg(config.contentFolder));
    }

    void readMarket(ServerConfig& config)
    {
        const QString section = QStringLiteral("Market");
        // integer() works on signed 64-bit numbers, so the seed stops at the largest qint64
        // although its member is unsigned.
        config.marketSeed = static_cast<quint64>(
            integer(section, QStringLiteral("Seed"), qint64(config.marketSeed), 0, std::numeric_limits<qint64>::max())
                .value_or(0));
        config.pushInterval = std::chrono::milliseconds(
            integer(section, QStringLiteral("PushInterval"), config.pushInterval.count(), 100, 600'000).value_or(0));
    }

    // Only the limits named here can be set from the file; itemsPerChannel and itemsPerSession
    // keep the defaults of ConnectionLimits.
    void readLimits(ConnectionLimits& limits)
    {
        limits.connections = static_cast<int>(
            integer(ServerSection, QStringLiteral("MaxConnections"), limits.connections, 1, 1'000'000).value_or(0));
        limits.connectionsPerAddress =
            static_cast<int>(integer(ServerSection, QStringLiteral("MaxConnectionsPerAddress"),
                                     limits.connectionsPerAddress, 1, 1'000'000)
                                 .value_or(0));
        // The member counts milliseconds but the file gives seconds, so the default is converted
        // first: 10'000 ms becomes a fallback of 10.
        const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(limits.loginTimeout).count();
        limits.loginTimeout =
            std::chrono::seconds(integer(ServerSection, QStringLiteral("LoginTimeout"), seconds, 1, 3600).value_or(0));
        // The lower bound follows the frame size, so a larger qpl::MaxFrameBody also raises the
        // smallest limit accepted. The file gives KiB and the member holds bytes: 32768 becomes
        // 33,554,432. The upper bound of 4 GiB needs the 64-bit arithmetic used here.
        constexpr qint64 LeastUnsentKiB = 2 * qpl::MaxFrameBody / 1024;
        limits.unsentBytes = 1024 * integer(ServerSection, QStringLiteral("UnsentLimitKiB"), limits.unsentBytes / 1024,
                                            LeastUnsentKiB, 4 * 1024 * 1024)
                                        .value_or(0);
    }

    // Both delays may run from 0 to 60'000 ms. A bad entry falls back to the default instead of 0,
    // so that the comparison below does not add a misleading second problem. LoginDelay=9000 with
    // LongestLoginDelay=8000 is refused; equal values pass.
    void readLoginThrottle(LoginThrottle::Settings& settings)
    {
        constexpr qint64 Minute = 60 * 1000;
        const auto delay = [&](const QString& key, std::chrono::milliseconds fallback) {
            return std::chrono::milliseconds(
                integer(ServerSection, key, fallback.count(), 0, Minute).value_or(fallback.count()));
        };
        settings.firstDelay = delay(QStringLiteral("LoginDelay"), settings.firstDelay);
        settings.longestDelay = delay(QStringLiteral("LongestLoginDelay"), settings.longestDelay);
        if (settings.longestDelay < settings.firstDelay)
            problem(QStringLiteral("[Server] LongestLoginDelay must not be shorter than LoginDelay"));
    }

    void readAccounts(ServerConfig& config)
    {
        // Accounts are kept in the order in which sections() gives them.
        for (const QString& section : ini_.sections()) {
            if (const std::optional<QString> userName = afterPrefix(section, AccountPrefix))
                config.accounts.push_back(readAccount(section, *userName));
        }
        // Each account is compared with those after it, so a pair is reported once and an account
        // never matches itself. The check waits until all accounts are read, because a UIN left
        // out defaults to the user name and may equal one written out elsewhere.
        for (auto a = config.accounts.begin(); a != config.accounts.end(); ++a) {
            const auto sameUin = [&](const Account& other) { return other.uin == a->uin; };
            if (std::any_of(a + 1, config.accounts.end(), sameUin))
                problem(QStringLiteral("UIN %1 is given to two accounts").arg(a->uin));
        }
    }

    // Returns an account even when entries are bad, so that the remaining entries of the section
    // are still checked.
    Account readAccount(const QString& section, const QString& userName)
    {
        Account account;
        account.userName = userName;
        if (userName.isEmpty())
            problem(QStringLiteral("[%1] has no user name").arg(section));
        account.uin = value(section, QStringLiteral("UIN"), userName);
        account.passwordHash = value(section, QStringLiteral("PasswordHash"));
        if (!isPasswordHash(account.passwordHash))
            problem(QStringLiteral("[%1] PasswordHash is missing or malformed").arg(section));
        const QString state = value(section, QStringLiteral("State"), QStringLiteral("active"));
        if (const std::optional<AccountState> parsed = parseState(state))
            account.state = *parsed;
        else
            problem(
                QStringLiteral("[%1] State %2 is none of active, disabled, not activated, frozen").arg(section, state));
        // Without a product the account keeps empty rights, which is no problem; a product that is
        // named must have its section.
        const QString product = value(section, QStringLiteral("Product"));
        if (!product.isEmpty())
            account.rights = readProduct(product);
        return account;
    }

    void readAccountSite(AccountSiteSettings& site)
    {
        // An empty or missing product name means no rights, and readProduct is not asked to look
        // for a section.
        const auto product = [&](const QString& key) {
            const QString name = value(AccountSiteSection, key);
            return name.isEmpty() ? ProductRights{} : readProduct(name);
        };
        site.freeRights = product(QStringLiteral("FreeProduct"));
        site.externalRights = product(QStringLiteral("ExternalProduct"));
        site.ticketLifetime = std::chrono::minutes(
            integer(AccountSiteSection, QStringLiteral("TicketLifetime"), site.ticketLifetime.count(), 1, 24 * 60)
                .value_or(0));
        site.requestsPerConnection = static_cast<int>(
            integer(AccountSiteSection, QStringLiteral("RequestsPerConnection"), site.requestsPerConnection, 1, 1000)
                .value_or(0));
        // Codes start at 1, so 0 is refused. A bad entry keeps its default, again so that the
        // comparison below works with sensible numbers.
        const auto code = [&](const QString& key, std::uint32_t fallback) {
            return static_cast<std::uint32_t>(
                integer(AccountSiteSection, key, fallback, 1, UINT32_MAX).value_or(fallback));
        };
        site.signUpBadLength = code(QStringLiteral("SignUpBadLength"), site.signUpBadLength);
        site.signUpRegistered = code(QStringLiteral("SignUpRegistered"), site.signUpRegistered);
        site.resetBadName = code(QStringLiteral("ResetBadName"), site.resetBadName);
        site.resetNotRegistered = code(QStringLiteral("ResetNotRegistered"), site.resetNotRegistered);
        // Codes need to differ only within one message, sign-up or reset; a sign-up code may equal
        // a reset code.
        if (site.signUpBadLength == site.signUpRegistered || site.resetBadName == site.resetNotRegistered)
            problem(QStringLiteral("[AccountSite] the codes of one message must differ"));
    }

    // Runs anew for each account or site setting that names the product. Each gets its own copy of
    // the rights, and a faulty product is listed once for each use.
    ProductRights readProduct(const QString& name)
    {
        ProductRights rights;
        rights.name = name;
        const QString section = ProductPrefix + name;
        if (!ini_.sectionExists(section)) {
            problem(QStringLiteral("product %1 has no [%2] section").arg(name, section));
            return rights;
        }
        // A key with neither prefix is a problem rather than ignored, so a misspelled right cannot
        // go unnoticed.
        for (const QString& key : ini_.keys(section)) {
            if (const std::optional<QString> id = afterPrefix(key, QStringLiteral("Function.")))
                readFunctionRight(section, key, *id, rights);
            else if (const std::optional<QString> paramId = afterPrefix(key, QStringLiteral("Param.")))
                readParamRight(section, key, *paramId, rights);
            else
                problem(QStringLiteral("[%1] %2 is neither Function.<id> nor Param.<id>").arg(section, key));
        }
        return rights;
    }

    // Reads decimal numbers only, unlike parseInteger, and sets no range beyond that of int.
    std::optional<int> identifier(const QString& section, const QString& key, const QString& text)
    {
        bool ok = false;
        const int id = text.toInt(&ok);
        if (!ok)
            problem(QStringLiteral("[%1] %2 has no number").arg(section, key));
        return ok ? std::optional(id) : std::nullopt;
    }

    // Splits the value at its commas: "2,1001,a,b" gives power type 2, target 1001 and parameter
    // "a,b". "1" alone leaves noPowerTo at -1 and the parameter empty, while "2," is refused
    // because the target is there but is no number.
    void readFunctionRight(const QString& section, const QString& key, const QString& id, ProductRights& rights)
    {
        const std::optional<int> functionId = identifier(section, key, id);
        // The parameter, last, may hold commas of its own.
        const QStringList parts = value(section, key).split(u',');
        bool typeOk = false;
        bool targetOk = true;
        FunctionRight right;
        // Safe to index: splitting even an empty text gives one part, which then fails as a
        // number.
        right.powerTypeId = parts[0].trimmed().toInt(&typeOk);
        if (parts.size() > 1)
            right.noPowerTo = parts[1].trimmed().toInt(&targetOk);
        if (parts.size() > 2)
            right.noPowerToParam = parts.mid(2).join(u',').trimmed();
        // Records which product the right came from; the packet sends it as PowerFrom.
        right.powerFrom = rights.name;
        if (!typeOk || right.powerTypeId < 1 || right.powerTypeId > 3 || !targetOk) {
            problem(QStringLiteral("[%1] %2 must be <1|2|3>[,<address>[,<parameter>]]").arg(section, key));
            return;
        }
        // A bad id was reported by identifier() already. It is tested only here so that a bad
        // value under the same key is reported too.
        if (functionId) {
            right.functionId = *functionId;
            rights.functions.push_back(right);
        }
    }

    void readParamRight(const QString& section, const QString& key, const QString& id, ProductRights& rights)
    {
        if (const std::optional<int> paramId = identifier(section, key, id))
            rights.params.push_back({*paramId, value(section, key)});
    }

    // Names and addresses are taken over as written; nothing is checked here.
    void readUrls(ServerConfig& config)
    {
        for (const QString& name : ini_.keys(UrlsSection))
            config.urls.push_back({name, value(UrlsSection, name)});
    }

    // Splits at the last slash, so the service name may hold slashes itself: "a/b/7" is message 7
    // of service "a/b". Without a slash, or with nothing before it, ok stays false and the key is
    // reported.
    std::optional<MessageKey> messageKey(const QString& key, const QString& text)
    {
        const qsizetype slash = text.lastIndexOf(u'/');
        bool ok = false;
        const uint messageId = slash > 0 ? text.sliced(slash + 1).toUInt(&ok) : 0;
        if (!ok) {
            problem(QStringLiteral("[Faults] %1 must name <service>/<message id>").arg(key));
            return std::nullopt;
        }
        return MessageKey{text.left(slash), messageId};
    }

    // The first three faults carry their target message in the key after the prefix; the last two
    // apply without a target, so their whole key is compared.
    void readFaults(FaultInjection& faults)
    {
        for (const QString& key : ini_.keys(FaultsSection)) {
            const QString text = value(FaultsSection, key);
            if (const auto target = afterPrefix(key, QStringLiteral("ErrorReply.")))
                readErrorReply(faults, key, *target, text);
            else if (const auto target = afterPrefix(key, QStringLiteral("MissingFields.")))
                readMissingFields(faults, key, *target, text);
            else if (const auto target = afterPrefix(key, QStringLiteral("ReplyDelay.")))
                readReplyDelay(faults, key, *target);
            else if (key.compare(QStringLiteral("DropAfterFrames"), Qt::CaseInsensitive) == 0)
                faults.setDropAfterFrames(static_cast<int>(integer(FaultsSection, key, 0, 0, INT_MAX).value_or(0)));
            else if (key.compare(QStringLiteral("RefuseLogins"), Qt::CaseInsensitive) == 0)
                faults.setRefuseLogins(
                    static_cast<std::uint32_t>(integer(FaultsSection, key, 0, 0, UINT32_MAX).value_or(0)));
            else
                problem(QStringLiteral("[Faults] %1 is no known fault").arg(key));
        }
    }

    // The value splits at the first comma only: "0x1F,try later, please" gives code 31 and the
    // message "try later, please". Code and target are both parsed before either is judged, so
    // that both problems can be listed.
    void readErrorReply(FaultInjection& faults, const QString& key, const QString& target, const QString& text)
    {
        const qsizetype comma = text.indexOf(u',');
        // Without a comma the position is -1, and left(-1) returns the whole text: "31" is a code
        // with an empty message.
        const std::optional<qint64> code = parseInteger(text.left(comma).trimmed());
        const std::optional<MessageKey> message = messageKey(key, target);
        if (!code || *code <= 0 || *code > UINT32_MAX) {
            problem(QStringLiteral("[Faults] %1 must be <code>,<message>").arg(key));
            return;
        }
        if (message)
            faults.setErrorReply(*message, {static_cast<std::uint32_t>(*code),
                                            comma < 0 ? QString() : text.sliced(comma + 1).trimmed()});
    }

    void readMissingFields(FaultInjection& faults, const QString& key, const QString& target, const QString& text)
    {
        // Empty parts are dropped and blanks around names removed: "a,, b" names the fields "a"
        // and "b".
        QStringList fields = text.split(u',', Qt::SkipEmptyParts);
        for (QString& field : fields)
            field = field.trimmed();
        if (const std::optional<MessageKey> message = messageKey(key, target))
            faults.setMissingFields(*message, fields);
    }

    void readReplyDelay(FaultInjection& faults, const QString& key, const QString& target)
    {
        // Both are read before the test below, so a bad delay does not hide a bad target.
        const std::optional<qint64> delay = integer(FaultsSection, key, 0, 0, INT_MAX);
        const std::optional<MessageKey> message = messageKey(key, target);
        if (delay && message)
            faults.setReplyDelay(*message, std::chrono::milliseconds(*delay));
    }

    classlib::IniFile ini_;
    // Absolute folder of the ini file, the base for relative content and data folders.
    QString folder_;
    // One line for each problem in the order found; a single entry makes read() return nothing.
    QStringList problems_;
};

}  // namespace

// Compares the user name exactly, letter case included, and gives the first match or null. The
// pointer leads into accounts, so it lasts only until that vector changes or the config goes away.
const Account* ServerConfig::account(const QString& userName) const
{
    const auto found = std::ranges::find(accounts, userName, &Account::userName);
    return found == accounts.end() ? nullptr : &*found;
}

// Loading refuses a UIN given twice, so in a loaded config at most one account matches. The
// pointer lasts as long as that of account().
const Account* ServerConfig::accountByUin(const QString& uin) const
{
    const auto found = std::ranges::find(accounts, uin, &Account::uin);
    return found == accounts.end() ? nullptr : &*found;
}

// The config is returned only if the file is a readable regular file and its entries pass. error
// is written only on failure and may be null.
std::optional<ServerConfig> loadServerConfig(const QString& path, QString* error)
{
    const QFileInfo file(path);
    if (file.isFile() && file.isReadable())
        return ConfigReader(file.absoluteFilePath()).read(error);
    if (error)
        *error = QStringLiteral("%1: cannot be read").arg(path);
    return std::nullopt;
}

}  // namespace dataserver
