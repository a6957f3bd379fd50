#pragma once

#include "ZorShare100_export.h"

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QString>

#include <functional>

class QPainter;
class QPixmap;
class QRect;
class QSize;
class QWidget;

namespace classlib {
class TDrawGrid;
}

// Small user-interface helpers: message boxes, a grid cell painter, owner-drawn
// menu items, opening an address and the verification-code picture.
namespace ZorShare100 {

// The button that closed a message box, with the codes callers compare against.
enum class MsgBoxButton : int {
    IdOk = 1,
    IdCancel = 2,
    IdYes = 6,
    IdNo = 7,
};

class ZORSHARE100_EXPORT TMsgBox {
public:
    static void Info(QWidget* owner, const QString& text);
    static void Error(QWidget* owner, const QString& text);
    // True for Yes.
    static bool Ask(QWidget* owner, const QString& text);
    static MsgBoxButton Ask3(QWidget* owner, const QString& text);
    // OK and Cancel; closes itself after elapse milliseconds (then Cancel).
    static MsgBoxButton Splash(QWidget* owner, const QString& text, int elapse);
    // Shows text in a read-only edit so that the user can copy it.
    static void InEdit(const QString& message, const QString& text);
    // text becomes what the user typed when OK closes the dialog, otherwise empty.
    static void Input(const QString& message, QString& text);
};

// The text of a string grid's cell.
using TGridCellText = std::function<QString(int col, int row)>;

class ZORSHARE100_EXPORT TStringGridDeco {
public:
    // Every cell of grid is painted by OnStrGridDrawCell with its text from now on.
    static void OwnerDrawText(classlib::TDrawGrid* grid, TGridCellText cellText);
    // gridColor is the grid's own colour, the background of a cell that is not selected.
    static void OnStrGridDrawCell(QPainter& canvas, const QRect& rect, const QString& text, bool selected,
                                  const QColor& gridColor);
};

// What the menu item painter needs to know of one item.
struct MenuItemState {
    QString caption;  // "-" for a separator
    QIcon icon;       // may be null
    bool checked = false;
    bool selected = false;
    bool enabled = true;
    bool isDefault = false;
};

class ZORSHARE100_EXPORT TDrawMenus {
public:
    // Owner-drawn items keep the size the menu measured for them.
    static void OnSelfMeasureItem(QSize& size);
    static void OnSelfAdvancedDrawItem(QPainter& canvas, const QRect& rect, const MenuItemState& item);
};

class ZORSHARE100_EXPORT TAppGlobe {
public:
    // An e-mail address opens as a mail link and another address without a
    // scheme as an http one ("www.x.com" as "http://www.x.com"); an address
    // with a scheme must be an http or https URL naming a host, or a mailto
    // URL. False when refused or nothing could open it. The desktop opens
    // addresses without an owner window.
    static bool ExecuteURL(QWidget* owner, const QString& address);
    // Count + 1 random pixels within a radius of 0.65 * count around centre.
    static void SprayPoints(QPainter& canvas, QPoint centre, int count, const QColor& colour);
    // A 66 by 14 picture of noise dots and the four digits of code (1001 to 9999).
    static void CreateValidCode(QPixmap& picture, int& code);
};

}  // namespace ZorShare100
