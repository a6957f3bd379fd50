/*
 * Shows two page tabs, each a picture with a flat button in the same place, and marks the selected
 * one by picture and text colour. LoadImageDatas only stores the theme's pictures and colours and
 * Show applies them, so the load comes first and Show has to follow again after a theme change.
 */
#include "SectorQuotes/boardlist/PageButtons.h"

#include "SectorQuotes/boardlist/EditorLook.h"

#include "palettehub/ColorThemeInterface.h"

#include <QLabel>
#include <QPushButton>

#include <exception>

namespace SectorQuotes {

namespace {

// A picture that does not decode shows as none.
QPixmap PageButtonsPicture(palettehub::IImageSet2& images, const QString& name)
{
    // LoadImage delivers into a label, so a temporary one receives the picture; the returned
    // pixmap outlives it.
    QLabel picture;
    try {
        images.LoadImage(name, picture);
    } catch (const std::exception&) {
        return {};
    }
    return picture.pixmap();
}

}  // namespace

TPageButtons::TPageButtons(QWidget* parent, const QString& stocksCaption, const QString& boardsCaption, int width,
                           int height)
    : imggp_(new QLabel(parent))
    , imgbk_(new QLabel(parent))
    , Lbl_GP_(new QPushButton(stocksCaption, parent))
    , Lbl_BK_(new QPushButton(boardsCaption, parent))
{
    // The tabs adjoin: at width 80 the second starts at x 80.
    imggp_->setGeometry(0, 0, width, height);
    imgbk_->setGeometry(width, 0, width, height);
    Lbl_GP_->setGeometry(imggp_->geometry());
    Lbl_BK_->setGeometry(imgbk_->geometry());
    // Flat and never pressed in: the page's picture and the text colour show
    // the selection, on the dialog's own background.
    for (QPushButton* label : {Lbl_GP_, Lbl_BK_})
        label->setFlat(true);
}

void TPageButtons::LoadImageDatas()
{
    const auto theme = palettehub::ColorThemeServices.get();
    // Without an image set the earlier pictures stay, whereas the colours below are always
    // replaced, by empty ones if need be.
    if (const auto images = theme ? theme->GetCurImageSet() : nullptr) {
        FBtnOn = PageButtonsPicture(*images, QStringLiteral("Page_BtnOn"));
        FBtnOFF = PageButtonsPicture(*images, QStringLiteral("Page_BtnOFF"));
    }
    FSelTxtColor = ThemeColorName("Tab_SelTxtColor");
    FUnSelTxtColor = ThemeColorName("Tab_UnSelTxtColor");
}

void TPageButtons::Show(TPageIndex page)
{
    // Any page other than Gp selects the boards tab.
    const bool stocks = page == TPageIndex::Gp;
    imggp_->setPixmap(stocks ? FBtnOn : FBtnOFF);
    imgbk_->setPixmap(stocks ? FBtnOFF : FBtnOn);
    imggp_->setVisible(true);
    imgbk_->setVisible(true);
    // An empty colour yields an empty sheet, which also removes the colour set by an earlier call.
    Lbl_GP_->setStyleSheet(StyleProperty(QStringLiteral("color"), stocks ? FSelTxtColor : FUnSelTxtColor));
    Lbl_BK_->setStyleSheet(StyleProperty(QStringLiteral("color"), stocks ? FUnSelTxtColor : FSelTxtColor));
}

}  // namespace SectorQuotes
