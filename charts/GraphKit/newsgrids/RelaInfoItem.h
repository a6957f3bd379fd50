#pragma once

#include "GraphKit_export.h"

#include <QString>

namespace GraphKit {

// One line of the related-news panel as it is shown. The panel's owner hands
// in "headline<Tab>yyyy-mm-dd h:mm:ss"; a line without a Tab is a headline
// without a time.
struct TRelaInfoItem {
    QString Headline;
    QString Time;  // "mm-dd hh:mm:ss": the year left out, the hour two digits

    friend bool operator==(const TRelaInfoItem&, const TRelaInfoItem&) = default;
};

GRAPHKIT_EXPORT TRelaInfoItem SplitRelaInfoItem(const QString& item);

}  // namespace GraphKit
