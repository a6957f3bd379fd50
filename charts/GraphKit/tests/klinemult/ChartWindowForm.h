#pragma once

#include <QWidget>

namespace graphkittest {

// A form of the chart window's class: the K-line grid works with two charts
// only on it.
class TfmGraph : public QWidget {
    Q_OBJECT
};

}  // namespace graphkittest
