#pragma once

// The two picture buttons that switch the stock editors between their stocks
// page and their boards page: the theme's "on" picture and selected text
// colour mark the page shown.

#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace SectorQuotes {

enum class TPageIndex { Gp, Bk };

class TPageButtons {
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

}  // namespace SectorQuotes
