#pragma once

#include <QChar>
#include <QString>

#include <memory>

namespace classlib {
class IniFile;
}

namespace ZorControl {

// The hints of the special-treatment letters before a security's name, read
// from an ini file: section "Pre<position>", key the letter, else the letter
// followed by the market type.
class TL1VclPreNameHints {
public:
    TL1VclPreNameHints();
    ~TL1VclPreNameHints();

    // Remembers the path; the file is opened on the first call only.
    void Open(const QString& path);
    QString Path() const { return path_; }
    // The hint of one prefix letter at a position, "" when the file has none.
    QString Read(int position, int marketType, QChar letter) const;
    // The hint text of a whole prefix, "" when none is shown.
    QString TextFor(const QString& preName, int marketType) const;

private:
    QString path_;
    std::unique_ptr<classlib::IniFile> ini_;
};

}  // namespace ZorControl
