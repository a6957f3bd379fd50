#include "DataServer/newsfiles/NewsFiles.h"

namespace dataserver {

void addNewsFiles(ContentFiles&, const Market&) {}

}  // namespace dataserver
