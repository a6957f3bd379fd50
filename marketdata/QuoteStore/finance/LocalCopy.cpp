/*
 * Resolves files of the work data folder and writes downloaded bytes over their local copies. The
 * checks in the save run in order and end either in a true return or in one logged error that
 * names the file.
 */
#include "QuoteStore/finance/LocalCopy.h"

#include "QuoteStore/files/LocalData.h"

#include "ZorPlugInterface/contract/Guard.h"

#include "classlib/Paths.h"
#include "classlib/SafeFile.h"

#include <QFileInfo>

namespace QuoteStore {

QString WorkDataFile(const QString& relativePath)
{
    const QString folder = WorkDataFolder();
    // An unknown folder gives an empty path, not a bare relative one; KeepLocalCopy refuses such a
    // path.
    return folder.isEmpty() ? QString() : classlib::localPath(folder + relativePath);
}

bool KeepLocalCopy(const QString& localFile, QByteArrayView bytes)
{
    QString error;
    if (localFile.isEmpty())
        error = QStringLiteral("no local file");
    else if (!TLocalData::CheckPath(QFileInfo(localFile).absolutePath()))
        error = QStringLiteral("cannot make the folder");
    else if (classlib::saveFileSafely(localFile, bytes, &error))
        return true;
    ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("LocalCopy"),
                                         QStringLiteral("KeepLocalCopy"), localFile + QStringLiteral(": ") + error);
    return false;
}

}  // namespace QuoteStore
