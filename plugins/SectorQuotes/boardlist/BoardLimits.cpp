/*
 * Finds WebInfo.txt in the work configuration folder and reads the two board limits from it,
 * starting from the defaults so that each value not found keeps its own.
 */
#include "SectorQuotes/boardlist/BoardLimits.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace SectorQuotes {

QString TBoardLimits::WebInfoFile()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkConfigPath() + QStringLiteral("WebInfo.txt") : QString();
}

TBoardLimits TBoardLimits::Read(const QString& webInfoFile)
{
    TBoardLimits limits;
    if (webInfoFile.isEmpty() || !QFileInfo(classlib::localPath(webInfoFile)).isFile())
        return limits;
    const classlib::IniFile ini(webInfoFile);
    const QString count = QStringLiteral("count");
    // The field's present value is passed as the fallback, so 200 and 20 are written only in the
    // header.
    limits.CodeCount = ini.readInteger(QStringLiteral("CodeCount"), count, limits.CodeCount);
    limits.BKCount = ini.readInteger(QStringLiteral("BKCount"), count, limits.BKCount);
    return limits;
}

}  // namespace SectorQuotes
