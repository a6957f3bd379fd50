#pragma once

// The panel of menu rows shown offscreen over a small menu, with a window
// whose caption it is that records what the caption asked of it.
#include "L2MainMenu/rows/CaptionWindow.h"
#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/rows/ZorMenuPanel.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "RowsFakes.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace rowsfixture {

using namespace L2MainMenu;

class FakeCaptionWindow : public ICaptionWindow {
public:
    bool IsMaximized() const override { return maximized; }
    bool IsActive() const override { return active; }
    void ToggleMaximized() override
    {
        calls << QStringLiteral("toggle");
        maximized = !maximized;
    }
    void Minimize() override { calls << QStringLiteral("minimize"); }
    void Close() override { calls << QStringLiteral("close"); }
    void StartMove() override { calls << QStringLiteral("move"); }

    bool maximized = false;
    bool active = true;
    QStringList calls;
};

class MenuRows : public ::testing::Test {
protected:
    MenuRows() : window_(new FakeCaptionWindow), panel_(std::unique_ptr<ICaptionWindow>(window_))
    {
        panel_.move(40, 40);
        panel_.resize(900, 78);
        panel_.show();
    }
    ~MenuRows() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new item of the menu that notes its path in ran_ whenever it runs.
    QAction* add(QAction* parent, const QString& caption)
    {
        QAction* item = AddChild(root_, parent, caption);
        QObject::connect(item, &QAction::triggered, item,
                         [this, item] { ran_ << CaptionPath(*item, QStringLiteral("|")); });
        return item;
    }

    TMenuTabSet& first() { return panel_.FirstRow(); }
    TMenuTabSet& second() { return panel_.SecondRow(); }
    TMenuTabSet& third() { return panel_.ThirdRow(); }

    // The shown tabs of a row, in order.
    static QStringList shownTabs(const TMenuTabSet& row)
    {
        QStringList shown;
        for (int i = 0; i < row.GetTabs().Count(); ++i)
            if (row.GetVisibles(i))
                shown << row.GetTabs().Get(i);
        return shown;
    }
    // The middle of the tab showing caption, once the row has been laid out by a paint.
    static QPoint centreOf(TMenuTabSet& row, const QString& caption)
    {
        row.grab();
        const int index = int(row.GetTabs().Strings().indexOf(caption));
        const QRect rect = row.ItemRect(row.RelativeIndex(index));
        EXPECT_FALSE(rect.isEmpty()) << caption.toStdString() << " is not laid out";
        return rect.center();
    }
    static void mouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    }
    static void click(QWidget& target, QPoint at)
    {
        mouse(target, QEvent::MouseButtonPress, at);
        mouse(target, QEvent::MouseButtonRelease, at);
    }
    static QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static QStringList captionsOf(const QMenu& menu)
    {
        QStringList captions;
        for (const QAction* action : menu.actions())
            captions << action->text();
        return captions;
    }
    // The mouse moved over a point of the row while popup holds it.
    static void moveWhileOpen(QMenu& popup, QWidget& row, QPoint at)
    {
        const QPoint global = row.mapToGlobal(at);
        QMouseEvent event(QEvent::MouseMove, QPointF(popup.mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&popup, &event);
    }

    QMenu root_;
    FakeCaptionWindow* window_;
    TZorMenuPanel panel_;
    QStringList ran_;
};

}  // namespace rowsfixture
