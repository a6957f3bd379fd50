#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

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
// added; bounded per account. With a file, they are read from it at the start
// and every change is saved to it through the safe save before it counts: a
// change that cannot be saved is undone. Without one, they last as long as
// the object.
class DATASERVER_EXPORT UserStockLists {
public:
    static constexpr int largestList = 2000;
    static constexpr int mostGroups = 32;
    // A larger file is no list file of this server.
    static constexpr qint64 largestFile = 64 * 1024 * 1024;

    enum class Added { Added, AlreadyListed, ListFull, TooManyGroups, NotSaved };
    enum class Removed { Removed, NotListed, NotSaved };

    // A file that cannot be read as lists is logged and kept beside as
    // "<file>.damaged-<yyyyMMddhhmmss>", and the lists start empty. A file
    // that cannot be opened is left as it is: the lists start empty and no
    // change is saved over it (each is answered as not saved).
    explicit UserStockLists(QString file = {});

    Added add(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    Removed remove(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    // Empty for a list never added to.
    QList<ListedStock> list(const QString& account, std::uint32_t groupId) const;

private:
    using Groups = QHash<std::uint32_t, QList<ListedStock>>;

    Added insert(const QString& account, std::uint32_t groupId, const ListedStock& stock);
    // Saves the lists; when that fails, logs it and puts the account's groups back as they were.
    bool keepOrUndo(const QString& account, const Groups& before);
    bool save() const;
    void load();

    QString file_;
    bool fileUnopened_ = false;
    QHash<QString, Groups> lists_;
};

}  // namespace dataserver
