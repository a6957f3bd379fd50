#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QHash>
#include <QString>

namespace host {

// Names of the numbers the data server uses in an account's rights: a
// function number names an address, a parameter number a parameter key
// "section:name". They come from ServerAddressList.ini, section [Names]
// (<number>=<name>), kept beside the program or in the suite's folder.
class HOST_EXPORT ServerAddressList : public ZorPlugInterface::IServerAddressListServices {
public:
    // Reads the shipped list; without one every number is nameless.
    ServerAddressList();
    explicit ServerAddressList(const QString& fileName);

    QString GetNameByID(int id) override;

private:
    QHash<int, QString> names_;
};

}  // namespace host
