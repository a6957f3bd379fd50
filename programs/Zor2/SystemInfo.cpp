/*
 * Answers the packages' questions about the host and hands their widgets to the main window. The
 * window is held through a QPointer, so once it is destroyed these calls do nothing or answer
 * null. A separate splash object counts the loading steps.
 */
#include "host/SystemInfo.h"

#include "host/CaptionButtons.h"
#include "host/MainWindow.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Paths.h"

#include "palettehub/ColorThemeInterface.h"

#include <QPixmap>

namespace host {

SystemInfo::SystemInfo(MainWindow* window) : window_(window)
{
}

QString SystemInfo::GetSysPath()
{
    return classlib::zorSoftFolder() + u'/';
}

void SystemInfo::AfterPopupClosed()
{
    if (!window_)
        return;
    window_->raise();
    window_->activateWindow();
}

QWidget* SystemInfo::GetMainForm()
{
    return window_.data();
}

void SystemInfo::ShowPanelPage(QWidget* panel)
{
    if (window_)
        window_->showPage(panel);
}

void SystemInfo::ShowFramePage(QWidget* frame)
{
    if (window_)
        window_->showPage(frame);
}

void SystemInfo::DockPanel(QWidget* panel, ZorPlugInterface::TDockSide side)
{
    // The panel is checked here too, so that the log doesn't report a docking that dockPanel
    // skipped.
    if (!window_ || !panel)
        return;
    window_->dockPanel(panel, side);
    // Indexed by the enum's numeric value, so the order must follow TDockSide, and a new side
    // needs its word here.
    static const char* const sides[] = {"top", "bottom", "right"};
    ZorPlugInterface::WriteDebug(QStringLiteral("Docked the panel of %1 at the %2 of the main window")
                                     .arg(curPlugInName_, QLatin1String(sides[static_cast<int>(side)])));
}

std::vector<ZorPlugInterface::TCaptionButtonDef> SystemInfo::GetCaptionButtons()
{
    const auto themes = palettehub::ColorThemeServices.get();
    // The image set returned by GetCurImageSet lives until the end of this statement, which keeps
    // the raw pointer valid during the call. Without a theme service the pointer is null.
    return CaptionButtonsOf(themes ? themes->GetCurImageSet().get() : nullptr);
}

namespace {

QPixmap splashPicture()
{
    QPixmap picture(420, 140);
    picture.fill(QColor(0x20, 0x28, 0x38));
    return picture;
}

}  // namespace

// The pixmap and the splash are created at once, so the QApplication must already exist.
StartupProgress::StartupProgress() : splash_(splashPicture())
{
    splash_.show();
}

void StartupProgress::StepProgress()
{
    ++steps_;
    // showMessage repaints at once and lets Qt process pending events, so the count moves even
    // before the event loop runs.
    splash_.showMessage(QStringLiteral("正在加载系统文件 %1").arg(steps_), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
}

void StartupProgress::finish(QWidget* mainWindow)
{
    splash_.finish(mainWindow);
}

}  // namespace host
