#include "DataServer/boardfiles/BoardFiles.h"

namespace dataserver {

void addBoardFiles(ContentFiles&, const Market&) {}

}  // namespace dataserver
