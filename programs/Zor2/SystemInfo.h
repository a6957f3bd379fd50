#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QPointer>
#include <QSplashScreen>

#include <atomic>

namespace host {

class MainWindow;

// What the host tells the packages about itself. Main thread only, except
// GetIsExit, which the package loader's thread polls.
class HOST_EXPORT SystemInfo : public ZorPlugInterface::IPlugSystemInfo {
public:
    explicit SystemInfo(MainWindow* window);

    QString GetCurPlugInName() override { return curPlugInName_; }
    void SetCurPlugInName(const QString& name) override { curPlugInName_ = name; }
    // The common application-data folder, with a trailing '/'.
    QString GetSysPath() override;
    bool GetIsExit() override { return exiting_.load(); }
    // Brings the main window back to the front.
    void AfterPopupClosed() override;
    bool GetPostLoginEnabled() override { return true; }
    QWidget* GetMainForm() override;
    void ShowPanelPage(QWidget* panel) override;
    void ShowFramePage(QWidget* frame) override;
    // The host has no theme yet: windows are shown as they are.
    void PrepareWindow(QWidget*) override {}
    void DockPanel(QWidget* panel, ZorPlugInterface::TDockSide side) override;
    // Those of the current theme (see CaptionButtons.h).
    std::vector<ZorPlugInterface::TCaptionButtonDef> GetCaptionButtons() override;

    // From now on GetIsExit answers true.
    void setExit() { exiting_.store(true); }

private:
    QPointer<MainWindow> window_;
    QString curPlugInName_;
    std::atomic<bool> exiting_{false};
};

// A splash window that counts the packages while the system list is loaded
// and entered.
class HOST_EXPORT StartupProgress : public ZorPlugInterface::IStartup {
public:
    StartupProgress();

    void StepProgress() override;
    // Closes the splash once the main window is up.
    void finish(QWidget* mainWindow);

private:
    QSplashScreen splash_;
    int steps_ = 0;
};

}  // namespace host
