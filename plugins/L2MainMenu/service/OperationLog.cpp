/*
 * Holds the log as a list of lines in memory, filled from disk by Load and written back as a whole
 * by Save. Load replaces the list when it can read the file, so it belongs before the first Add.
 */
#include "L2MainMenu/service/OperationLog.h"

#include "classlib/ChinaClock.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace L2MainMenu {
namespace {

// A log of kMaxLines lines is a few hundred KiB; a file far beyond that was not written by the menu.
constexpr qint64 kMaxLogFileBytes = 16 * 1024 * 1024;

QStringList LinesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Save ends the text with a line feed, so splitting "a\nb\n" gives a third, empty part;
    // dropping it keeps blank lines from piling up with each load and save. Even empty input
    // splits into one part, so last() is valid.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

}  // namespace

const QString TOperationLog::kFileName = QStringLiteral("MainMenuDo.log");

TOperationLog::TOperationLog(QString folder) : folder_(std::move(folder)) {}

void TOperationLog::Load()
{
    if (folder_.isEmpty() || !QFileInfo::exists(FilePath()))
        return;
    if (const std::optional<QByteArray> bytes = classlib::readRegularFile(FilePath(), kMaxLogFileBytes))
        lines_ = LinesOf(*bytes);
    else
        AddStamped(QStringLiteral("加载日志文件失败->") + FilePath());
}

void TOperationLog::Add(const QString& line)
{
    lines_ << line;
}

void TOperationLog::AddStamped(const QString& message)
{
    Add(TimeStamp() + QStringLiteral("->") + message);
}

void TOperationLog::Save() const
{
    if (folder_.isEmpty())
        return;
    QString text = lines_.join(u'\n');
    if (!lines_.isEmpty())
        text += u'\n';
    if (lines_.size() <= kMaxLines) {
        classlib::saveFileSafely(FilePath(), text.toUtf8());
        return;
    }
    // From 5001 lines on, the usual file goes and the whole text is written under the dated name,
    // so the next Load finds no file and starts empty.
    QFile::remove(FilePath());
    classlib::saveFileSafely(folder_ + classlib::chinaToday().toString(QStringLiteral("yyyy-MM-dd")) + kFileName,
                             text.toUtf8());
}

QString TOperationLog::TimeStamp()
{
    return classlib::chinaNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace L2MainMenu
