#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// The news, announcement and report trees the terminal downloads.
DATASERVER_EXPORT void addNewsFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
