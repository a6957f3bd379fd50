/*
 * Keeps each account's groups in memory and mirrors them to a JSON file per account. Adding,
 * removing and listing all go through account(), which reads the file, or takes over one under the
 * former name, on first use. A change is made in memory first, then the whole account is saved,
 * and a failed save puts the old groups back. The constructor splits up the former common file
 * before anything else is asked. Nothing here locks, so calls must not overlap.
 */
#include "DataServer/userlists/UserStockLists.h"

#include "DataServer/ServerLog.h"

#include "classlib/SafeFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace dataserver {
namespace {

// An account's file: {"<group id>": [{"MarketType": n, "StockCode": "..."}, ...]};
// the former file of all accounts: {"<account>": {the same}}.
const QString MarketTypeKey = QStringLiteral("MarketType");
const QString CodeKey = QStringLiteral("StockCode");

QJsonArray toJson(const QList<ListedStock>& stocks)
{
    QJsonArray entries;
    // The cast picks the integer constructor of QJsonValue and keeps market types above 2147483647
    // whole.
    for (const ListedStock& stock : stocks)
        entries.append(QJsonObject{{MarketTypeKey, qint64(stock.marketType)}, {CodeKey, stock.code}});
    return entries;
}

// Needs an open file and sets error whenever it returns nothing. The read is bounded as well as
// the size, so a file that grows in between cannot exceed the limit in memory.
std::optional<QJsonObject> readObject(QFile& input, qint64 largest, QString* error)
{
    if (input.size() > largest) {
        *error = QStringLiteral("larger than %1 bytes").arg(largest);
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(input.read(largest), &parse);
    // Valid JSON that is an array, say, leaves no parse error, hence the separate text.
    if (!document.isObject()) {
        *error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("no object");
        return std::nullopt;
    }
    return document.object();
}

std::optional<ListedStock> stockOf(const QJsonValue& entry)
{
    const QJsonObject object = entry.toObject();
    // A missing, non-numeric or fractional type becomes -1 and fails the range check below; an
    // entry that is no object fails the same way.
    const qint64 marketType = object.value(MarketTypeKey).toInteger(-1);
    const QString code = object.value(CodeKey).toString();
    if (marketType < 0 || marketType > std::numeric_limits<std::uint32_t>::max() || code.isEmpty())
        return std::nullopt;
    return ListedStock{std::uint32_t(marketType), code};
}

// The groups of an account as a file holds them, each list within the bounds
// and without a code twice; nothing when an entry is not.
template <typename Groups>
std::optional<Groups> groupsOf(const QJsonObject& object)
{
    // The account's total is not checked here: 32 lists of 2000 codes would pass. Such an account
    // can be read and reduced, but add() refuses new codes until it holds fewer than 5000.
    if (object.size() > qsizetype(UserStockLists::mostGroups))
        return std::nullopt;
    Groups groups;
    for (auto group = object.begin(); group != object.end(); ++group) {
        bool isNumber = false;
        const std::uint32_t groupId = group.key().toUInt(&isNumber);
        const QJsonArray entries = group->toArray();
        if (!isNumber || entries.size() > UserStockLists::largestList)
            return std::nullopt;
        auto& list = groups[groupId];
        for (const QJsonValue& entry : entries) {
            const std::optional<ListedStock> stock = stockOf(entry);
            if (!stock || list.contains(*stock))
                return std::nullopt;
            list.append(*stock);
        }
    }
    return groups;
}

// Account::codes caches this sum, so it must be computed anew wherever an account's groups are
// replaced as a whole.
template <typename Groups>
int codesOf(const Groups& groups)
{
    int codes = 0;
    for (const auto& list : groups)
        codes += int(list.size());
    return codes;
}

// Renaming frees the file's name, so that the next save writes a new file and the damaged one
// stays for inspection. QFile::rename does not replace an existing file.
void keepAside(const QString& file, const QString& why)
{
    const QString aside =
        file + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const bool kept = QFile::rename(file, aside);
    qCWarning(serverLog).noquote() << "cannot read the user stock lists" << file << ":" << why
                                   << (kept ? QStringLiteral("- kept as %1, starting empty").arg(aside)
                                            : QStringLiteral("- cannot keep it aside, starting empty"));
}

}  // namespace

// The test for an empty data folder keeps folder_ empty too; otherwise it would become
// "/UserStockLists" at the root.
UserStockLists::UserStockLists(QString dataFolder)
    : folder_(dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/UserStockLists"))
{
    if (!dataFolder.isEmpty())
        migrate(dataFolder + QStringLiteral("/UserStockLists.json"));
}

// Account names come from the configuration, yet each is written so that it
// can only name a file inside the folder.
QString UserStockLists::fileNameOf(const QString& account)
{
    constexpr qsizetype readableLength = 32;
    QString readable = account.left(readableLength).toLower();
    // Dots and slashes become '_' as well, so "../x" reads "___x" and cannot lead out of the
    // folder.
    for (QChar& c : readable)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'-'))
            c = u'_';
    if (readable.isEmpty())
        readable = u'_';  // not a hidden file
    // Eight bytes give 16 hex digits, taken from the name before it was lowered or cut. Changing
    // the hash, its length or the readable part would leave existing files unfound.
    const QByteArray hash = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).left(8).toHex();
    return readable + u'.' + QString::fromLatin1(hash) + QStringLiteral(".json");
}

QString UserStockLists::fileOf(const QString& account) const
{
    return folder_ + u'/' + fileNameOf(account);
}

// A file system that ignores case would give one account's former file to
// every account its name matches, so the name read from the folder must match
// exactly.
QString UserStockLists::formerFileOf(const QString& account) const
{
    // The dot is encoded too, although percent-encoding normally leaves it: "a.b" gives
    // "a%2Eb.json". Wildcard characters are encoded as well, so the name can serve as a literal
    // filter below.
    const QString name = QString::fromLatin1(account.toUtf8().toPercentEncoding({}, ".")) + QStringLiteral(".json");
    const QDir folder(folder_);
    if (!folder.exists(name) || !folder.entryList({name}, QDir::Files | QDir::CaseSensitive).contains(name))
        return {};
    return folder.filePath(name);
}

// A file under the former name counts as well, as it too is newer than the common file.
bool UserStockLists::hasOwnFile(const QString& account) const
{
    return QFileInfo::exists(fileOf(account)) || !formerFileOf(account).isEmpty();
}

UserStockLists::Account& UserStockLists::account(const QString& name)
{
    if (const auto found = accounts_.find(name); found != accounts_.end())
        return *found;
    // The entry is made before reading, so a missing or unreadable file is remembered as empty
    // lists and not tried again while this object lives. A later insertion may move it: do not
    // keep the reference across calls for other accounts.
    Account& account = accounts_[name];
    if (folder_.isEmpty())
        return account;
    if (QFileInfo::exists(fileOf(name)))
        load(fileOf(name), account);
    else if (const QString former = formerFileOf(name); !former.isEmpty())
        moveFormerFile(name, former, account);
    return account;
}

void UserStockLists::moveFormerFile(const QString& name, const QString& formerFile, Account& account) const
{
    load(formerFile, account);
    // load() returns no result; a file set aside as damaged shows by no longer being there.
    if (account.unopened || !QFileInfo::exists(formerFile))
        return;  // left as it is, or kept aside as damaged
    // Set before saving because save() removes this file once the new one is written. If the save
    // fails it stays set, and the next change that is saved removes it.
    account.formerFile = formerFile;
    if (!save(name, account))
        qCWarning(serverLog).noquote() << "the user stock lists" << formerFile
                                       << "are not moved to their new name; they are read again at the next start";
}

void UserStockLists::load(const QString& file, Account& account) const
{
    if (!QFileInfo::exists(file))
        return;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        // Makes save() refuse, so that the empty start never replaces lists that are still in the
        // file.
        account.unopened = true;
        qCWarning(serverLog).noquote() << "cannot open the user stock lists" << file << ":" << input.errorString()
                                       << "- starting empty; no change is saved over it";
        return;
    }
    QString error;
    const std::optional<QJsonObject> object = readObject(input, largestFile, &error);
    // Closed before keepAside() may rename it, which Windows can refuse for an open file.
    input.close();
    if (!object)
        return keepAside(file, error);
    std::optional<Groups> groups = groupsOf<Groups>(*object);
    if (!groups)
        return keepAside(file, QStringLiteral("a bad entry"));
    account.groups = *std::move(groups);
    account.codes = codesOf(account.groups);
}

void UserStockLists::migrate(const QString& formerFile)
{
    if (!QFileInfo::exists(formerFile))
        return;
    QFile input(formerFile);
    if (!input.open(QIODevice::ReadOnly)) {
        qCWarning(serverLog).noquote() << "cannot open the former user stock lists" << formerFile << ":"
                                       << input.errorString() << "- left as it is";
        return;
    }
    QString error;
    const std::optional<QJsonObject> accounts = readObject(input, largestFormerFile, &error);
    input.close();
    if (!accounts)
        return keepAside(formerFile, error);
    // All accounts are read before one is saved, so a bad entry in the last still sets the whole
    // file aside with nothing moved.
    QHash<QString, Groups> read;
    for (auto account = accounts->begin(); account != accounts->end(); ++account) {
        std::optional<Groups> groups = groupsOf<Groups>(account->toObject());
        if (!groups)
            return keepAside(formerFile, QStringLiteral("a bad entry in the lists of %1").arg(account.key()));
        read.insert(account.key(), *std::move(groups));
    }
    bool saved = true;
    for (auto groups = read.begin(); groups != read.end(); ++groups) {
        // An account's own file is newer than the former file.
        if (hasOwnFile(groups.key()))
            continue;
        Account& account = accounts_[groups.key()];
        account.groups = std::move(*groups);
        account.codes = codesOf(account.groups);
        // save() stands first so that the remaining accounts are still saved after one has failed;
        // the other way round, && would skip them.
        saved = save(groups.key(), account) && saved;
    }
    const QString migrated = formerFile + QStringLiteral(".migrated");
    // If the file stays, the next start reads it again, and hasOwnFile() then passes over the
    // accounts already saved.
    if (saved && QFile::rename(formerFile, migrated))
        qCInfo(serverLog).noquote() << "the user stock lists of" << read.size() << "accounts moved from" << formerFile
                                    << "to a file each; the old file is kept as" << migrated;
    else
        qCWarning(serverLog).noquote() << "the user stock lists of" << formerFile
                                       << "are not all moved to a file each; it is read again at the next start";
}

bool UserStockLists::save(const QString& name, Account& account) const
{
    if (folder_.isEmpty())
        return true;
    QJsonObject groups;
    for (auto group = account.groups.cbegin(); group != account.groups.cend(); ++group)
        groups.insert(QString::number(group.key()), toJson(*group));
    const QString file = fileOf(name);
    QString error;
    if (account.unopened)
        error = QStringLiteral("it could not be opened");
    else if (QDir().mkpath(folder_) && classlib::saveFileSafely(file, QJsonDocument(groups).toJson(QJsonDocument::Compact), &error)) {
        // Removed only after the new file is written, so at every moment one of the two holds the
        // lists.
        removeFormerFile(account);
        return true;
    }
    qCWarning(serverLog).noquote() << "cannot save the user stock lists" << file << ":"
                                   << (error.isEmpty() ? QStringLiteral("no folder") : error);
    return false;
}

void UserStockLists::removeFormerFile(Account& account)
{
    if (account.formerFile.isEmpty())
        return;
    if (QFile::remove(account.formerFile))
        qCInfo(serverLog).noquote() << "the user stock lists" << account.formerFile << "are kept under their new name";
    else
        qCWarning(serverLog).noquote() << "cannot remove the user stock lists" << account.formerFile
                                       << "kept under their new name; the new file is read from now on";
    // Cleared even when the removal failed: account() prefers the new file, so the leftover is not
    // read again.
    account.formerFile.clear();
}

bool UserStockLists::keepOrUndo(const QString& name, Account& account, const Groups& before) const
{
    if (save(name, account))
        return true;
    // before must have been taken ahead of the change. Memory and file agree again after this, so
    // the caller can report that nothing changed.
    account.groups = before;
    account.codes = codesOf(before);
    return false;
}

UserStockLists::Added UserStockLists::add(const QString& name, std::uint32_t groupId, const ListedStock& stock)
{
    Account& account = this->account(name);
    const auto group = account.groups.constFind(groupId);
    const bool known = group != account.groups.cend();
    // Tested before the limits, so a code already in a full list is still reported as listed.
    if (known && group->contains(stock))
        return Added::AlreadyListed;
    if (!known && account.groups.size() >= mostGroups)
        return Added::TooManyGroups;
    if (known && group->size() >= largestList)
        return Added::ListFull;
    // With 4999 codes one more fits; with 5000 it is refused, whichever group it is for.
    if (account.codes >= mostCodes)
        return Added::AccountFull;
    // Cheap, as Qt containers share their data until written to; the append below detaches and
    // leaves this copy as it was. The iterator group must not be used after that.
    const Groups before = account.groups;
    account.groups[groupId].append(stock);
    ++account.codes;
    return keepOrUndo(name, account, before) ? Added::Added : Added::NotSaved;
}

UserStockLists::Removed UserStockLists::remove(const QString& name, std::uint32_t groupId, const ListedStock& stock)
{
    Account& account = this->account(name);
    const auto group = account.groups.constFind(groupId);
    if (group == account.groups.cend() || !group->contains(stock))
        return Removed::NotListed;
    const Groups before = account.groups;
    // Removing the last code leaves an empty group, which is saved and still counts towards
    // mostGroups.
    account.groups[groupId].removeOne(stock);
    --account.codes;
    return keepOrUndo(name, account, before) ? Removed::Removed : Removed::NotSaved;
}

QList<ListedStock> UserStockLists::list(const QString& name, std::uint32_t groupId)
{
    // Creates no group for an unknown id, but may read the account's file, which is why list() is
    // not const.
    return account(name).groups.value(groupId);
}

}  // namespace dataserver
