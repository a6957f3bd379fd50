#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

#include <memory>

namespace palettehub {
class IImageSet2;
}

namespace IntradayChartL2 {

// The window's picture list: the dock icons of the tab strips and the icons of
// the price panels and the lower grid, shared with them.
using TSystemImages = std::shared_ptr<const QList<QImage>>;

// Every picture the window's theme reads, by the image key in quotes, named
// after the form image that shows or keeps it.
struct TChartThemePictures {
    QImage imgNAInfo;            // "HInfo"
    QImage Image1;               // "VInfo"
    QImage imgNABack;            // "HInfoBk"
    QImage Image2;               // "VInfoBk"
    QImage imgScrBarBK;          // "ScrBarBK": the grids' scroll-bar skin
    QImage imgTechNABack;        // "TechNABack"
    QImage imgTechNAInfo;        // "HInfo"
    QImage imgTechNABackX;       // "TechNABackLarge"
    QImage imgShortLineOptIcon;  // "ShortLineOptIcon"
    QImage imgTechPole;          // "TechPole"
    TSystemImages imglSystem;    // picture list "AltZoom"
    QList<QPixmap> DrawLineTool;  // picture list "DrawLineTool", 30 by 20 pixels each
    QImage DrawLineToolBackground;  // "DrawLineToolBackground"
    QImage BottomTabBK;          // "BottomTabBK"
    QImage NowRealTriangle;      // "NowRealTriangle"
    QImage NowRealBar;           // "NowRealBar"
    QImage Img_MineKM;           // "MineKmImg"
    QImage Img_MineJC;           // "MineJcImg"
    QImage Img_MineAH;           // "MineAhImg"
};

TChartThemePictures ReadChartThemePictures(palettehub::IImageSet2& images);

}  // namespace IntradayChartL2
