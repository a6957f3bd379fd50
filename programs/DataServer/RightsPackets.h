#pragma once

#include "dataserver_export.h"

#include <QByteArray>

namespace dataserver {

struct ProductRights;

// The rights of the login answer as the terminal loads them: a client-dataset
// data packet in the length-prefixed compressed form.
//   function rights: FunctionID, PowerTypeID, NoPowerTo, NoPowerToParam, PowerFrom
//   parameter rights: ParamID, ParamValue
DATASERVER_EXPORT QByteArray functionRightsPacket(const ProductRights& rights);
DATASERVER_EXPORT QByteArray paramRightsPacket(const ProductRights& rights);

}  // namespace dataserver
