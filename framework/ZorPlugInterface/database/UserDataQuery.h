#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace classlib {
class ClientDataSet;
}

namespace ZorPlugInterface {

// The user database's (UserDataServices) answer to a query with its values
// bound, as a table; nothing when the service is not there, the query failed
// or its packet cannot be read.
ZORPLUGINTERFACE_EXPORT std::optional<classlib::ClientDataSet> QueryUserData(const QString& sql,
                                                                             const QVariantList& values);

}  // namespace ZorPlugInterface
