#include "qpl/LocalFiles.h"

#include "ZorShare100/Md5.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return QStringLiteral("cannot write %1 (%2)").arg(path, file.errorString());
    return std::nullopt;
}

}  // namespace qpl
