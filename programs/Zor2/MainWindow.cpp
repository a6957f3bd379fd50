#include "host/MainWindow.h"

#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

namespace host {

MainWindow::MainWindow() : pageArea_(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Zor2"));
    setCentralWidget(pageArea_);
    createMenu();
    statusBar();
}

void MainWindow::createMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::showPage(QWidget* page)
{
    if (!page)
        return;
    if (pageArea_->indexOf(page) < 0)
        pageArea_->addWidget(page);
    pageArea_->setCurrentWidget(page);
    page->show();
}

}  // namespace host
