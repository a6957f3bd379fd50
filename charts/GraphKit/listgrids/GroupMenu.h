#pragma once

#include "GraphKit_export.h"

#include <QMenu>
#include <QPointer>

#include <functional>

class QAction;
class QActionGroup;

namespace GraphKit {

// The popup menu of groups a list grid offers: radio items, one checked at a
// time, each tagged with its index. It stands for the outside menu package's
// popup menu, which the chart window sets to 28 pixels per item.
class GRAPHKIT_EXPORT TGroupMenu {
public:
    static constexpr int ItemHeight = 28;

    explicit TGroupMenu(QWidget* owner);
    ~TGroupMenu();
    TGroupMenu(const TGroupMenu&) = delete;
    TGroupMenu& operator=(const TGroupMenu&) = delete;

    int Count() const;
    // Appends an item whose tag is its index; a click runs OnClick with it.
    QAction* Add(const QString& caption);
    void Clear();
    QAction* Item(int index) const;
    // The first checked item; null when none.
    QAction* FirstChecked() const;
    void Popup(const QPoint& screenPoint);
    QMenu* Menu() const { return menu_; }

    std::function<void(QAction* item)> OnClick;

private:
    QPointer<QMenu> menu_;
    QActionGroup* group_;
};

}  // namespace GraphKit
