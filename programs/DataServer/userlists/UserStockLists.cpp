#include "DataServer/userlists/UserStockLists.h"

#include "DataServer/ServerLog.h"

#include "classlib/SafeFile.h"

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

// The file: {"<account>": {"<group id>": [{"MarketType": n, "StockCode": "..."}, ...]}}.
const QString MarketTypeKey = QStringLiteral("MarketType");
const QString CodeKey = QStringLiteral("StockCode");

QJsonArray toJson(const QList<ListedStock>& stocks)
{
    QJsonArray entries;
    for (const ListedStock& stock : stocks)
        entries.append(QJsonObject{{MarketTypeKey, qint64(stock.marketType)}, {CodeKey, stock.code}});
    return entries;
}

std::optional<QJsonObject> readObject(QFile& input, QString* error)
{
    if (input.size() > UserStockLists::largestFile) {
        *error = QStringLiteral("larger than %1 bytes").arg(UserStockLists::largestFile);
        return std::nullopt;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(input.read(UserStockLists::largestFile), &parse);
    if (!document.isObject()) {
        *error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("no object");
        return std::nullopt;
    }
    return document.object();
}

std::optional<ListedStock> stockOf(const QJsonValue& entry)
{
    const QJsonObject object = entry.toObject();
    const qint64 marketType = object.value(MarketTypeKey).toInteger(-1);
    const QString code = object.value(CodeKey).toString();
    if (marketType < 0 || marketType > std::numeric_limits<std::uint32_t>::max() || code.isEmpty())
        return std::nullopt;
    return ListedStock{std::uint32_t(marketType), code};
}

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

UserStockLists::UserStockLists(QString file) : file_(std::move(file))
{
    if (!file_.isEmpty() && QFileInfo::exists(file_))
        load();
}

void UserStockLists::load()
{
    QFile input(file_);
    if (!input.open(QIODevice::ReadOnly)) {
        fileUnopened_ = true;
        qCWarning(serverLog).noquote() << "cannot open the user stock lists" << file_ << ":" << input.errorString()
                                       << "- starting empty; no change is saved over it";
        return;
    }
    QString error;
    const std::optional<QJsonObject> accounts = readObject(input, &error);
    input.close();
    if (!accounts)
        return keepAside(file_, error);
    for (auto account = accounts->begin(); account != accounts->end(); ++account) {
        const QJsonObject groups = account->toObject();
        for (auto group = groups.begin(); group != groups.end(); ++group) {
            bool isNumber = false;
            const std::uint32_t groupId = group.key().toUInt(&isNumber);
            for (const QJsonValue& entry : group->toArray()) {
                const std::optional<ListedStock> stock = stockOf(entry);
                if (!isNumber || !stock || insert(account.key(), groupId, *stock) != Added::Added) {
                    lists_.clear();
                    return keepAside(file_, QStringLiteral("a bad entry in group %1 of %2").arg(group.key(), account.key()));
                }
            }
        }
    }
}

bool UserStockLists::save() const
{
    if (file_.isEmpty())
        return true;
    QJsonObject accounts;
    for (auto account = lists_.cbegin(); account != lists_.cend(); ++account) {
        QJsonObject groups;
        for (auto group = account->cbegin(); group != account->cend(); ++group)
            groups.insert(QString::number(group.key()), toJson(*group));
        accounts.insert(account.key(), groups);
    }
    const QByteArray encoded = QJsonDocument(accounts).toJson(QJsonDocument::Compact);
    QString error;
    if (fileUnopened_)
        error = QStringLiteral("it could not be opened at start");
    else if (encoded.size() > largestFile)
        error = QStringLiteral("the lists would pass %1 bytes").arg(largestFile);
    else if (QDir().mkpath(QFileInfo(file_).path()) && classlib::saveFileSafely(file_, encoded, &error))
        return true;
    qCWarning(serverLog).noquote() << "cannot save the user stock lists" << file_ << ":"
                                   << (error.isEmpty() ? QStringLiteral("no folder") : error);
    return false;
}

bool UserStockLists::keepOrUndo(const QString& account, const Groups& before)
{
    if (save())
        return true;
    if (before.isEmpty())
        lists_.remove(account);
    else
        lists_[account] = before;
    return false;
}

UserStockLists::Added UserStockLists::insert(const QString& account, std::uint32_t groupId, const ListedStock& stock)
{
    Groups& groups = lists_[account];
    if (!groups.contains(groupId) && groups.size() >= mostGroups)
        return Added::TooManyGroups;
    QList<ListedStock>& list = groups[groupId];
    if (list.contains(stock))
        return Added::AlreadyListed;
    if (list.size() >= largestList)
        return Added::ListFull;
    list.append(stock);
    return Added::Added;
}

UserStockLists::Added UserStockLists::add(const QString& account, std::uint32_t groupId, const ListedStock& stock)
{
    const Groups before = lists_.value(account);
    const Added added = insert(account, groupId, stock);
    if (added != Added::Added)
        return added;
    return keepOrUndo(account, before) ? Added::Added : Added::NotSaved;
}

UserStockLists::Removed UserStockLists::remove(const QString& account, std::uint32_t groupId, const ListedStock& stock)
{
    const auto groups = lists_.find(account);
    if (groups == lists_.end())
        return Removed::NotListed;
    const Groups before = *groups;
    const auto list = groups->find(groupId);
    if (list == groups->end() || !list->removeOne(stock))
        return Removed::NotListed;
    return keepOrUndo(account, before) ? Removed::Removed : Removed::NotSaved;
}

QList<ListedStock> UserStockLists::list(const QString& account, std::uint32_t groupId) const
{
    return lists_.value(account).value(groupId);
}

}  // namespace dataserver
