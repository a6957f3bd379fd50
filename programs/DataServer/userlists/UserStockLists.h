#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace dataserver {

// One security of a user's stock list, as the terminal names it: its server
// market type and its code ("600000", or "HK" and five digits for the Hong
// Kong share of an A+H pair).
struct DATASERVER_EXPORT ListedStock {
    std::uint32_t marketType = 0;
    QString code;
    bool operator==(const ListedStock&) const = default;
};

// The stock lists of every account, by group id, in the order the codes were
// added; bounded per account. With a data folder, each account's lists are
// kept in a file of their own in its folder UserStockLists, read when the
// account is first asked for, and a change is saved to its account's file
// alone through the safe save before it counts: a change that cannot be saved
// is undone. Without one, they last as long as the object.
//
// An account's file is named by fileNameOf(). Its lists were once kept under
// its percent-encoded name ("<account>.json"): when a file of exactly that
// name is there and the new one is not, it is read, saved under the new name
// and then removed.
//
// The lists of all accounts were once kept in one file, UserStockLists.json
// of the data folder: when that is there, it is read at the start, its
// accounts that have no file of their own yet get one, and once all are saved
// it is renamed "UserStockLists.json.migrated".
class DATASERVER_EXPORT UserStockLists {
public:
    static constexpr int largestList = 2000;
    static constexpr int mostGroups = 32;
    // Codes in all the lists of one account, so that its file stays small.
    static constexpr int mostCodes = 5000;
    // A larger account file is none of this server's; the former file of all
    // accounts could be larger.
    static constexpr qint64 largestFile = 4 * 1024 * 1024;
    static constexpr qint64 largestFormerFile = 64 * 1024 * 1024;

    enum class Added { Added, AlreadyListed, ListFull, TooManyGroups, AccountFull, NotSaved };
    enum class Removed { Removed, NotListed, NotSaved };

    // A file that cannot be read as lists is logged and kept beside as
    // "<file>.damaged-<yyyyMMddhhmmss>", and its lists start empty. A file
    // that cannot be opened is left as it is: its lists start empty and no
    // change is saved over it (each is answered as not saved).
    explicit UserStockLists(QString dataFolder = {});

    // The name of an account's file: a readable part (the name in lower case,
    // characters other than letters, digits, '-' and '_' as '_', at most 32;
    // "_" for the empty name) and, after a dot, a hash of the exact name, so
    // that accounts differing only in case never share a file on a file system
    // that ignores case, and every name fits in 255 bytes. A former name holds
    // no dot but that of ".json", so it is never the new name of an account.
    static QString fileNameOf(const QString& account);

    Added add(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    Removed remove(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    // Empty for a list never added to.
    QList<ListedStock> list(const QString& account, std::uint32_t groupId);

private:
    using Groups = QHash<std::uint32_t, QList<ListedStock>>;
    struct Account {
        Groups groups;
        int codes = 0;
        bool unopened = false;  // its file is there but could not be opened
        QString formerFile;     // the file it was read from under its former name, removed once saved anew
    };

    // The account, read from its file when first asked for.
    Account& account(const QString& name);
    QString fileOf(const QString& account) const;
    // The account's file under its former name when one of exactly that name is there; empty otherwise.
    QString formerFileOf(const QString& account) const;
    bool hasOwnFile(const QString& account) const;
    void load(const QString& name, Account& account) const;
    // Reads the account from its former file and saves it under its own name.
    void moveFormerFile(const QString& name, const QString& formerFile, Account& account) const;
    static void removeFormerFile(Account& account);
    // Saves the account's lists to its file; when that fails, logs it and puts its groups back as they were.
    bool keepOrUndo(const QString& name, Account& account, const Groups& before) const;
    // Saves the account's lists to its file, then removes its file under the former name.
    bool save(const QString& name, Account& account) const;
    void migrate(const QString& formerFile);

    QString folder_;  // empty: in memory only
    QHash<QString, Account> accounts_;
};

}  // namespace dataserver
