/*
 * Carries out the caption's actions on the host's main form. Each method asks for the form anew
 * and stores nothing, so a form that appears late or goes away is handled at the next call.
 */
#include "L2MainMenu/rows/CaptionWindow.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QWidget>
#include <QWindow>

namespace L2MainMenu {

namespace {

class TMainFormCaptionWindow : public ICaptionWindow {
public:
    bool IsMaximized() const override
    {
        const QWidget* form = MainForm();
        return form && form->isMaximized();
    }
    bool IsActive() const override
    {
        const QWidget* form = MainForm();
        return form && form->isActiveWindow();
    }
    void ToggleMaximized() override
    {
        // Fetched once, so the state tested and the change made concern the same form.
        QWidget* form = MainForm();
        if (form && form->isMaximized())
            form->showNormal();
        else if (form)
            form->showMaximized();
    }
    void Minimize() override
    {
        if (QWidget* form = MainForm())
            form->showMinimized();
    }
    void Close() override
    {
        if (QWidget* form = MainForm())
            form->close();
    }
    void StartMove() override
    {
        const QWidget* form = MainForm();
        // A widget has no window handle until its native window exists; until then there is
        // nothing to move.
        if (QWindow* window = form ? form->windowHandle() : nullptr)
            window->startSystemMove();
    }

private:
    static QWidget* MainForm()
    {
        // Null when either the service or its form is absent.
        const auto info = ZorPlugInterface::PlugSystemInfo.get();
        return info ? info->GetMainForm() : nullptr;
    }
};

}  // namespace

std::unique_ptr<ICaptionWindow> MainFormCaptionWindow()
{
    return std::make_unique<TMainFormCaptionWindow>();
}

}  // namespace L2MainMenu
