#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QList>

#include <array>

class QImage;
class QLabel;
class QPixmap;
class QWidget;

namespace IntradayChartL2 {

// What the theme needs of the chart window beyond its parts.
class IThemeWindow {
public:
    virtual ~IThemeWindow() = default;
    // Opens the current security's information when the bar's open arrow shows.
    virtual void CheckRefreshStockInfo() = 0;
    // The tag of the information bar's fold button: non-zero while the bar is open.
    virtual int GetInfoFormCtrlTag() const = 0;
    // The drawing-tool bar keeps a copy of its pictures, its background and border colour.
    virtual void SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background,
                                      ZorControl::TColor border) = 0;
};

// The window's own decorations the theme colours: the information bar's
// panels, labels and fold button, and the separator lines.
struct TThemeFormParts {
    QWidget* panInfoFormChild = nullptr;
    QWidget* panHideWeb = nullptr;
    QLabel* lblInfoBBS = nullptr;
    // lblInfoFina, lblHQUrl, lblInfoStock, lblInfoStockBar, lblOpenInfoForm, lblURL402653:
    // they take the text colour of lblInfoBBS.
    std::array<QLabel*, 6> infoLinks{};
    QLabel* imgInfoFormCtrl = nullptr;
    // Shape1, shp1, shp2, Shape2, Shape3: lines in the tab strips' frame colour.
    std::array<QWidget*, 5> shapes{};
};

}  // namespace IntradayChartL2
