/*
 * Handles the local side of a download: the digest named in the request and the storing of the
 * received bytes.
 */
#include "qpl/LocalFiles.h"

#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qpl {

QString localDigest(const QString& path)
{
    QFile file(path);
    if (!classlib::openRegularFile(file))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A read error gives an empty digest, not one of the part already read.
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

bool storeFile(const QString& path, const QByteArray& data, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // mkpath also succeeds when the folder already exists, so repeated downloads pass.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return fail(QStringLiteral("cannot make the folder of %1").arg(path));
    if (QString reason; !classlib::saveFileSafely(path, data, &reason))
        return fail(QStringLiteral("cannot write %1 (%2)").arg(path, reason));
    return true;
}

}  // namespace qpl
