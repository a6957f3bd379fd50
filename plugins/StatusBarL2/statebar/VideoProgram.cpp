#include "StatusBarL2/statebar/VideoProgram.h"

#include "ZorShare100/Folders.h"
#include "ZorShare100/Processes.h"

#include <QFileInfo>
#include <QProcess>

namespace StatusBarL2 {
namespace {

// How long the program may take to end when the status bar goes.
constexpr int EndGraceMs = 2000;

class TVideoLauncher final : public IVideoLauncher {
public:
    ~TVideoLauncher() override
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(EndGraceMs))
            process_.kill();
        process_.waitForFinished(EndGraceMs);
    }

    bool Exists() override
    {
        const QFileInfo program(ProgramPath());
        return program.isFile() && program.isExecutable();
    }

    bool IsRunning() override
    {
        bool running = false;
        ZorShare100::CheckAppRunning(VideoProgramName, running);
        return running;
    }

    void Start(const QStringList& arguments) override
    {
        if (process_.state() != QProcess::NotRunning)
            return;
        process_.setProgram(ProgramPath());
        process_.setArguments(arguments);
        // It ends with the terminal too, should the terminal end without the status bar.
        ZorShare100::TieChildToThisProcess(process_);
        process_.start();
    }

private:
    static QString ProgramPath()
    {
        return ZorShare100::AppPath() + VideoProgramName;
    }

    QProcess process_;
};

}  // namespace

std::unique_ptr<IVideoLauncher> MakeVideoLauncher()
{
    return std::make_unique<TVideoLauncher>();
}

}  // namespace StatusBarL2
