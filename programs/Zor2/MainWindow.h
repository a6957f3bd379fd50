#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QBoxLayout;
class QStackedWidget;

namespace host {

// The terminal's main window: a frameless window whose caption the main
// menu's panel draws (docked at the top), a page area in which the
// main-panel pages of the packages take turns, and the places below and at
// the right of it where the status bar's strips dock. Thin handles along its
// edges and corners resize it while it is not maximised.
class HOST_EXPORT MainWindow : public QMainWindow {
public:
    // How wide the resize handles along the edges are.
    static constexpr int ResizeBorder = 3;

    MainWindow();
    // A docked panel is its package's: it leaves the window rather than being freed with it.
    ~MainWindow() override;

    // Puts a package's page into the page area (once) and brings it to the front.
    void showPage(QWidget* page);
    QStackedWidget* pageArea() const { return pageArea_; }
    // Embeds a package's panel above the page area (the main menu), below it
    // or at its right (the status bar's strips), after those docked there
    // before. A panel docked again moves to its new place.
    void dockPanel(QWidget* panel, ZorPlugInterface::TDockSide side);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* framed(QWidget* contents);
    QBoxLayout* areaOf(ZorPlugInterface::TDockSide side) const;
    void showResizeHandles(bool shown);

    QStackedWidget* pageArea_;
    QBoxLayout* top_;
    QBoxLayout* bottom_;
    QBoxLayout* right_;
    std::vector<QWidget*> resizeHandles_;
    std::vector<QPointer<QWidget>> docked_;
};

}  // namespace host
