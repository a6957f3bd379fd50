#pragma once

// The two picture buttons that switch the stock editors between their stocks
// page and their boards page: the theme's "on" picture and selected text
// colour mark the page shown. Also the small helpers the editors' forms share.

#include "SectorQuotes_export.h"

#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace SectorQuotes {

enum class TPageIndex { Gp, Bk };

class SECTORQUOTES_EXPORT TPageButtons {
public:
    // Makes the pictures and their labels in parent, the boards' button
    // right of the stocks' one; each is width x height.
    TPageButtons(QWidget* parent, const QString& stocksCaption, const QString& boardsCaption, int width, int height);

    // Reads the theme's "Page_BtnOn"/"Page_BtnOFF" pictures and tab text colours.
    void LoadImageDatas();
    // Shows page as the selected one.
    void Show(TPageIndex page);

    QLabel& imggp() const { return *imggp_; }
    QLabel& imgbk() const { return *imgbk_; }
    QPushButton& Lbl_GP() const { return *Lbl_GP_; }
    QPushButton& Lbl_BK() const { return *Lbl_BK_; }

private:
    QPixmap FBtnOn;
    QPixmap FBtnOFF;
    QString FSelTxtColor;  // colour names, empty for the style's own
    QString FUnSelTxtColor;

    QLabel* imggp_;
    QLabel* imgbk_;
    QPushButton* Lbl_GP_;
    QPushButton* Lbl_BK_;
};

// A button of the editors' forms: caption and place in its parent.
template <typename Button>
Button* PlacedButton(QWidget* parent, const QString& caption, QRect geometry)
{
    auto* button = new Button(parent);
    button->setText(caption);
    button->setGeometry(geometry);
    return button;
}

// A colour of the theme's colour set (the second set with second) as a
// style-sheet colour name; empty when the theme lacks it.
SECTORQUOTES_EXPORT QString ThemeColorName(const char* key, bool second = false);
// One property of a style sheet; none for an empty value.
SECTORQUOTES_EXPORT QString StyleProperty(const QString& property, const QString& value);

}  // namespace SectorQuotes
