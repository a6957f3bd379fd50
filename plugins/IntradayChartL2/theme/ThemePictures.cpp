/*
 * Loads the pictures of the window's theme from the image set by key, either as single images or
 * as lists cut into cells of a given size. The result owns its pictures, and only the system icon
 * list is held through a shared pointer.
 */
#include "IntradayChartL2/theme/ThemePictures.h"

#include "GraphKit/techtabs/DockButtons.h"
#include "IntradayChartL2/drawtool/DrawLineTool.h"
#include "palettehub/ColorThemeInterface.h"

namespace IntradayChartL2 {

TChartThemePictures ReadChartThemePictures(palettehub::IImageSet2& images)
{
    // A key that fills nothing leaves the QImage null, as it was constructed.
    const auto picture = [&images](const char* key) {
        QImage read;
        images.AssignImage(QString::fromLatin1(key), read);
        return read;
    };
    const auto list = [&images](const char* key, QSize cell) {
        QList<QPixmap> read;
        images.AddToImageList(QString::fromLatin1(key), read, cell);
        return read;
    };
    TChartThemePictures read;
    read.imgNAInfo = picture("HInfo");
    read.Image1 = picture("VInfo");
    read.imgNABack = picture("HInfoBk");
    read.Image2 = picture("VInfoBk");
    read.imgScrBarBK = picture("ScrBarBK");
    read.imgTechNABack = picture("TechNABack");
    read.imgTechNAInfo = picture("HInfo");
    read.imgTechNABackX = picture("TechNABackLarge");
    read.imgShortLineOptIcon = picture("ShortLineOptIcon");
    read.imgTechPole = picture("TechPole");
    QList<QImage> system;
    // The image set delivers pixmaps, while the shared list holds QImage, so each icon is
    // converted.
    for (const QPixmap& icon : list("AltZoom", QSize(GraphKit::DockIconSize, GraphKit::DockIconSize)))
        system << icon.toImage();
    // Shared and const: holders see one list and cannot alter it. A new read builds a new list,
    // and a part keeps the old icons until it is given the new pointer.
    read.imglSystem = std::make_shared<const QList<QImage>>(std::move(system));
    read.DrawLineTool = list("DrawLineTool", QSize(TDrawLineTool::ButtonWidth, TDrawLineTool::GlyphHeight));
    read.DrawLineToolBackground = picture("DrawLineToolBackground");
    read.BottomTabBK = picture("BottomTabBK");
    read.NowRealTriangle = picture("NowRealTriangle");
    read.NowRealBar = picture("NowRealBar");
    read.Img_MineKM = picture("MineKmImg");
    read.Img_MineJC = picture("MineJcImg");
    read.Img_MineAH = picture("MineAhImg");
    return read;
}

}  // namespace IntradayChartL2
