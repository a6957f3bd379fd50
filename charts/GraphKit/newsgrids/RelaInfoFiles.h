#pragma once

#include "GraphKit_export.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The downloaded related-information files of a security (news, notices,
// reports): their lists, their items' text and their server paths under
// "KTLV\GLZX\".
namespace GraphKit {

// One record of a downloaded information list.
struct TRelaInfoRecord {
    QString Title;
    QString PublDate;
    QString Media;
    QString ID;
};

// The records of a list packet in file order, their texts trimmed; nothing
// for bytes that are no data packet with a title and a date field. Absent
// other fields read as empty.
GRAPHKIT_EXPORT std::optional<std::vector<TRelaInfoRecord>> ReadRelaInfoItems(QByteArrayView packet);

// The list panel's line of an item: the trimmed title (only what follows its
// first "]" when it has one), a tab, the publication date.
GRAPHKIT_EXPORT QString RelaInfoRow(const TRelaInfoRecord& item);

// An item ID from a downloaded list may become a file name on the server and
// in the download folder: one plain path component, nothing else.
GRAPHKIT_EXPORT bool IsRelaInfoId(const QString& id);

// The text of an item's file: the first record's "content" (empty without
// records or without that field); nothing for bytes that are no data packet.
GRAPHKIT_EXPORT std::optional<QString> ReadRelaInfoContent(QByteArrayView packet);

// The server path of a security's information list, or of one of its items
// (key: the item's ID). Empty for a kind of security that has none, for a key
// that is no item ID, and for a code that is no plain path component.
struct TRelaInfoRequest {
    enum class TKind { None, Stock, Bond, Index, Fund, Warrant };
    TKind kind = TKind::None;
    QString codeText;  // six digits (GetCodeCNum)
    QString key;       // empty for the security's own list
    QString stockFolder = QStringLiteral("股票");  // the shares' folder below "KTLV\GLZX\"
};
GRAPHKIT_EXPORT QString RelaInfoServerPath(const TRelaInfoRequest& request);

// The kind of a code's information, tested in the order A or B share, bond,
// index, fund, warrant (a security may be of more than one).
GRAPHKIT_EXPORT TRelaInfoRequest::TKind RelaInfoKindOf(const QString& code);

}  // namespace GraphKit
