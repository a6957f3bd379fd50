#pragma once

#include <memory>

// The window whose caption the first menu row is.
namespace L2MainMenu {

class ICaptionWindow {
public:
    virtual ~ICaptionWindow() = default;
    virtual bool IsMaximized() const = 0;
    virtual bool IsActive() const = 0;
    // Maximised to normal, anything else to maximised.
    virtual void ToggleMaximized() = 0;
    virtual void Minimize() = 0;
    virtual void Close() = 0;
    // Lets the window system move the window with the mouse, as by its caption.
    virtual void StartMove() = 0;
};

// The host's main form, as PlugSystemInfo hands it out at each call; without
// one the window is neither maximised nor active and every action does nothing.
std::unique_ptr<ICaptionWindow> MainFormCaptionWindow();

}  // namespace L2MainMenu
