#include "classlib/RegularFile.h"

#include <QFileInfo>

namespace classlib {

bool openRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    Q_ASSERT(!(mode & QIODevice::WriteOnly));
    return QFileInfo(file.fileName()).isFile() && file.open(mode);
}

}  // namespace classlib
