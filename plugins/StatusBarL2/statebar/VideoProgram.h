#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The video program "ProPrevanta" beside the terminal. It is no part of this
// system and has no Linux build: where it is missing, asking for it does
// nothing. Its windows cannot be reached from here, so it is brought up only
// by starting it; a program started here ends with the status bar.
namespace StatusBarL2 {

class IVideoLauncher {
public:
    virtual ~IVideoLauncher() = default;
    // A program of that name lies beside the terminal.
    virtual bool Exists() = 0;
    virtual bool IsRunning() = 0;
    // Starts it with an argument list, no shell.
    virtual void Start(const QStringList& arguments) = 0;
};

// "ProPrevanta.exe" on Windows.
inline const QString VideoProgramName = QStringLiteral("ProPrevanta");

// The program in the folder of the running executable, started through
// QProcess; it is ended when the launcher goes.
std::unique_ptr<IVideoLauncher> MakeVideoLauncher();

}  // namespace StatusBarL2
