/*
 * Locates, reads and writes the list of typed commands. Reading and writing may use different
 * folders: until a copy exists in the data folder, the one beside the program is read, and the
 * first successful Save makes later loads use the new copy. Paths are worked out afresh on each
 * call, so no earlier lookup is remembered.
 */
#include "KeyPilot/wizard/KeyPilotListFile.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorPlugInterface/ui/KeyPilotList.h"

#include <QDir>
#include <QFileInfo>

namespace KeyPilot {

const QString TKeyPilotListFile::kFileName = QStringLiteral("ZorKeyPilotList.Suc4");

namespace {

// Far beyond any list of typed commands (a row holds at most about 150 bytes):
// the most the file, and the table it inflates to, may hold.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;

}  // namespace

TKeyPilotListFile::TKeyPilotListFile(QString programFolder, QString dataFolder)
    : programFolder_(std::move(programFolder)), dataFolder_(std::move(dataFolder))
{
}

classlib::ClientDataSet TKeyPilotListFile::EmptyList()
{
    return ZorPlugInterface::EmptyKeyPilotList();
}

QString TKeyPilotListFile::readPath() const
{
    const QString written = writePath();
    if (QFileInfo(written).isFile())
        return written;
    return QDir(programFolder_).filePath(kFileName);
}

QString TKeyPilotListFile::writePath() const
{
    return QDir(dataFolder_).filePath(kFileName);
}

bool TKeyPilotListFile::Exists() const
{
    return QFileInfo(readPath()).isFile();
}

bool TKeyPilotListFile::CreateWhenMissing() const
{
    // A shipped copy beside the program counts as existing, so nothing is written in that case.
    return Exists() || Save(EmptyList());
}

bool TKeyPilotListFile::Load(classlib::ClientDataSet& list) const
{
    // The file size is checked before reading, and the limit is passed on as well because a small
    // file can inflate to a large table.
    const QFileInfo file(readPath());
    return file.isFile() && file.size() <= kMaxListBytes
           && ZorCompresse100::LoadFromSuc4(list, file.filePath(), kMaxListBytes);
}

bool TKeyPilotListFile::Save(const classlib::ClientDataSet& list) const
{
    QDir().mkpath(dataFolder_);
    return ZorCompresse100::SaveToSuc4(list, writePath());
}

}  // namespace KeyPilot
