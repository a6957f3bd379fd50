/*
 * Builds the widgets that decorate the information strip and returns pointers to them. Each is a
 * child of the strip, so Qt deletes it with the strip, and each gets an object name by which other
 * code can find it.
 */
#include "IntradayChartL2/window/InfoStripParts.h"

#include <QFrame>
#include <QLabel>

namespace IntradayChartL2 {

namespace {

// The object name matters as much as the caption: TInfoStrip finds its labels by it and chooses
// the address from it.
QLabel* MakeLink(QWidget& strip, const char* name, const QString& caption, bool visible = true)
{
    auto* link = new QLabel(caption, &strip);
    link->setObjectName(QLatin1String(name));
    link->setCursor(Qt::PointingHandCursor);
    QFont font = link->font();
    font.setPixelSize(12);
    link->setFont(font);
    QPalette colours = link->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    link->setPalette(colours);
    link->setVisible(visible);
    return link;
}

QWidget* MakePanel(QWidget& strip, const char* name)
{
    auto* panel = new QWidget(&strip);
    panel->setObjectName(QLatin1String(name));
    // A plain child widget does not paint its palette background unless this is set.
    panel->setAutoFillBackground(true);
    return panel;
}

}  // namespace

TThemeFormParts MakeInfoStripParts(QWidget& strip)
{
    TThemeFormParts form;
    form.panInfoFormChild = MakePanel(strip, "panInfoFormChild");
    form.panHideWeb = MakePanel(strip, "panHideWeb");
    form.lblInfoBBS = MakeLink(strip, "lblInfoBBS", QStringLiteral("论坛"), false);
    // This order is not that of TInfoLink, where HQUrl comes first; clicks are matched by name, so
    // the two may differ.
    form.infoLinks = {MakeLink(strip, "lblInfoFina", QStringLiteral("资讯")),
                      MakeLink(strip, "lblHQUrl", QStringLiteral("行情")),
                      MakeLink(strip, "lblInfoStock", QStringLiteral("研究报告")),
                      MakeLink(strip, "lblInfoStockBar", QStringLiteral("股吧")),
                      MakeLink(strip, "lblOpenInfoForm", QStringLiteral("打开信息窗口"), false),
                      MakeLink(strip, "lblURL402653", QStringLiteral("查看更多请访问"))};
    form.imgInfoFormCtrl = new QLabel(&strip);
    form.imgInfoFormCtrl->setObjectName(QStringLiteral("imgInfoFormCtrl"));
    // Names pair with form.shapes by index, so this list needs an entry for each slot there.
    const char* shapeNames[] = {"Shape1", "shp1", "shp2", "Shape2", "Shape3"};
    for (std::size_t i = 0; i < form.shapes.size(); ++i) {
        auto* line = new QFrame(&strip);
        line->setObjectName(QLatin1String(shapeNames[i]));
        line->setAutoFillBackground(true);
        form.shapes[i] = line;
    }
    return form;
}

}  // namespace IntradayChartL2
