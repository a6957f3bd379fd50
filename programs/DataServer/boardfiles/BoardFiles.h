#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// The other markets' board files and the index-navigation files.
DATASERVER_EXPORT void addBoardFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
