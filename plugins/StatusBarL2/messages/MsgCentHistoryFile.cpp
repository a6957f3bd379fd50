/*
 * Turns the list of message IDs into a UTF-8 text file and back, both ways finding the file
 * through MsgCentHistoryPath.
 */
#include "StatusBarL2/messages/MsgCentHistoryFile.h"

#include "classlib/Paths.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace StatusBarL2 {

QString MsgCentHistoryPath(const QString& dataFolder)
{
    return classlib::localPath(dataFolder + QStringLiteral("SecuData\\Grid\\MsgCentHistList.Dat"));
}

QStringList LoadMsgCentHistory(const QString& dataFolder)
{
    QFile file(MsgCentHistoryPath(dataFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.read(MsgCentHistoryMaxBytes));
    QStringList ids;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Trimming takes off the carriage return left by the split, so "A\r\n\r\nB\r\n" gives A
        // and B, the empty pieces being skipped.
        const QStringView id = line.trimmed();
        if (!id.isEmpty())
            ids << id.toString();
    }
    return ids;
}

bool SaveMsgCentHistory(const QString& dataFolder, const QStringList& ids)
{
    if (ids.isEmpty())
        return true;
    const QString path = MsgCentHistoryPath(dataFolder);
    // The folder may not exist yet when the history is first saved.
    QDir().mkpath(QFileInfo(path).path());
    return classlib::saveFileSafely(path, (ids.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

}  // namespace StatusBarL2
