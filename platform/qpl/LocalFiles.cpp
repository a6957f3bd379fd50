#include "qpl/LocalFiles.h"

#include "ZorShare100/Md5.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace qpl {

QString localDigest(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    return ZorShare100::MD5Print(ZorShare100::MD5File(path)).toUpper();
}

std::optional<QString> storeFile(const QString& path, const QByteArray& data)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("cannot make the folder of %1").arg(path);
    QString error;
    if (!classlib::saveFileSafely(path, data, &error))
        return QStringLiteral("cannot write %1 (%2)").arg(path, error);
    return std::nullopt;
}

}  // namespace qpl
