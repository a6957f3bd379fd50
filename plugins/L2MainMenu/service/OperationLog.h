#pragma once

#include <QString>
#include <QStringList>

namespace L2MainMenu {

// The menu's operation log "MainMenuDo.log": its lines are kept in memory
// while the menu window lives and reach the disk when it goes. A log grown
// beyond kMaxLines is put aside under the day's date, so that the next start
// begins a new one.
class TOperationLog {
public:
    static constexpr int kMaxLines = 5000;
    static const QString kFileName;

    // folder ends with '/'; an empty folder keeps the log in memory only.
    explicit TOperationLog(QString folder);

    // Takes the lines of the log file when there is one; a file that cannot
    // be read gives a line that says so.
    void Load();
    void Add(const QString& line);
    // The time stamp, "->" and the message.
    void AddStamped(const QString& message);
    // Writes the log file, or, with more than kMaxLines lines, removes it and
    // writes the dated file instead. Failures are ignored.
    void Save() const;

    const QStringList& Lines() const { return lines_; }
    QString FilePath() const { return folder_ + kFileName; }

    // "YYYY-MM-DD HH:MM:SS", China time.
    static QString TimeStamp();

private:
    QString folder_;
    QStringList lines_;
};

}  // namespace L2MainMenu
