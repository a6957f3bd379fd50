#include "KeyPilot/wizard/KeyPilotListFile.h"

#include "ZorCompresse100/Suc4File.h"

#include <QDir>
#include <QFileInfo>

namespace KeyPilot {

using classlib::FieldDef;
using classlib::FieldType;

const QString TKeyPilotListFile::kFileName = QStringLiteral("ZorKeyPilotList.Suc4");

namespace {

// Far beyond any list of typed commands (a row holds at most about 150 bytes).
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

TKeyPilotListFile::TKeyPilotListFile(QString programFolder, QString dataFolder)
    : programFolder_(std::move(programFolder)), dataFolder_(std::move(dataFolder))
{
}

classlib::ClientDataSet TKeyPilotListFile::EmptyList()
{
    classlib::ClientDataSet list;
    list.setFieldDefs({
        FieldDef{QStringLiteral("CodeType"), FieldType::Integer, 0, true},
        FieldDef{QStringLiteral("CodeNum"), FieldType::String, 20, true},
        FieldDef{QStringLiteral("CodeCNum"), FieldType::String, 20, false},
        FieldDef{QStringLiteral("CodeName"), FieldType::String, 20, false},
        FieldDef{QStringLiteral("CodePinYin"), FieldType::String, 10, false},
        FieldDef{QStringLiteral("AddressNo"), FieldType::Integer, 0, false},
        FieldDef{QStringLiteral("ParamValue"), FieldType::String, 50, false},
        FieldDef{QStringLiteral("FilterStr"), FieldType::String, 30, false},
    });
    list.addIndex({QStringLiteral("CodeIdx"), {QStringLiteral("CodeType"), QStringLiteral("CodeNum")}});
    list.setIndexName(QStringLiteral("CodeIdx"));
    return list;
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
    return Exists() || Save(EmptyList());
}

bool TKeyPilotListFile::Load(classlib::ClientDataSet& list) const
{
    const QFileInfo file(readPath());
    return file.isFile() && file.size() <= kMaxFileBytes && ZorCompresse100::LoadFromSuc4(list, file.filePath());
}

bool TKeyPilotListFile::Save(const classlib::ClientDataSet& list) const
{
    QDir().mkpath(dataFolder_);
    return ZorCompresse100::SaveToSuc4(list, writePath());
}

}  // namespace KeyPilot
