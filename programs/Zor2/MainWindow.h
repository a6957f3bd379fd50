#pragma once

#include "host_export.h"

#include <QMainWindow>

class QStackedWidget;

namespace host {

// The terminal's main window: a page area in which the main-panel pages of
// the packages take turns, a menu and a status line.
class HOST_EXPORT MainWindow : public QMainWindow {
public:
    MainWindow();

    // Puts a package's page into the page area (once) and brings it to the front.
    void showPage(QWidget* page);
    QStackedWidget* pageArea() const { return pageArea_; }

private:
    void createMenu();

    QStackedWidget* pageArea_;
};

}  // namespace host
