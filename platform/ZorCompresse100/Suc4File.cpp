/*
 * Saves a dataset's packet to an encrypted file and loads it back, turning an exception from the
 * cipher or the dataset into false. Both directions take the pass phrase from the same function,
 * so a file written by one can be read by the other.
 */
#include "ZorCompresse100/Suc4File.h"

#include "ZorCompresse100/Suc4Cipher.h"

#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace ZorCompresse100 {

bool SaveToSuc4(const classlib::ClientDataSet& dataSet, const QString& fileName)
{
    try {
        TZip3DesObj cipher;
        cipher.SetPassphrase(suc4PassPhrase());
        cipher.EncryptStreamToFile(dataSet.saveToPacket(), fileName);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadFromSuc4(classlib::ClientDataSet& dataSet, const QString& fileName, qint64 maxPacketBytes)
{
    if (!QFileInfo::exists(classlib::localPath(fileName)))
        return false;
    try {
        TZip3DesObj cipher(maxPacketBytes);
        cipher.SetPassphrase(suc4PassPhrase());
        const QByteArray packet = cipher.DecryptFileToStream(fileName);
        // An empty packet counts as a failure, decided before the dataset is touched.
        if (packet.isEmpty())
            return false;
        dataSet.loadFromPacket(packet);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace ZorCompresse100
