#pragma once

#include <QString>
#include <QStringList>

// The file of the messages already shown or read, kept from one run of the
// terminal to the next: "SecuData\Grid\MsgCentHistList.Dat" of the data
// folder, one ID per line.
namespace StatusBarL2 {

// The file's path under a data folder (with its trailing '/').
QString MsgCentHistoryPath(const QString& dataFolder);

// The IDs of the file; none when it does not exist or cannot be read. Only
// the file's first MsgCentHistoryMaxBytes are read.
inline constexpr qint64 MsgCentHistoryMaxBytes = 1024 * 1024;
QStringList LoadMsgCentHistory(const QString& dataFolder);

// Writes the IDs through the safe save; an empty list writes nothing, so the
// file of an earlier day stays. False when the save failed.
bool SaveMsgCentHistory(const QString& dataFolder, const QStringList& ids);

}  // namespace StatusBarL2
