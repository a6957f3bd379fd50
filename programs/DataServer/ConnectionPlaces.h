#pragma once

#include "dataserver_export.h"

#include "DataServer/SharedCap.h"

#include <QHash>
#include <QString>

namespace dataserver {

// The places of one port for its clients: at most a total at once, and at
// most a limit of them from one address. Addresses at their limit cannot take
// every place together: the last quarter of the total is kept for addresses
// that hold few, each of which may take up to an eighth of the limit there
// (at least one), whatever the others hold.
class DATASERVER_EXPORT ConnectionPlaces {
public:
    enum class Outcome { Taken, PortFull, AddressFull };

    ConnectionPlaces(int total, int perAddress);

    // Takes a place for a client of address when it may have one.
    Outcome take(const QString& address);
    // Gives back a place that address took.
    void give(const QString& address);
    int taken() const { return taken_; }
    int heldBy(const QString& address) const { return held_.value(address); }

private:
    int total_;
    SharedCap cap_;
    int taken_ = 0;
    QHash<QString, int> held_;  // addresses with places only
};

}  // namespace dataserver
