#pragma once

#include "classlib/ClientDataSet.h"
#include "classlib/gui/DrawGrid.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace QMXSYShare {
class TStringGrid;
}

namespace ZorControl {
class TZorRichEdit;
}

// The message centre's list window ("岳通解盘"): the day's messages in a grid
// over the chosen message's title and text.
namespace StatusBarL2 {

// The lines a message's text is shown in: the trimmed text cut at each
// carriage return, the line breaks at the start of each rest dropped.
QStringList MsgContentLines(const QString& content);

// The title band's height for a title: 29 for titles of up to 64 GBK bytes, else 42.
int MsgTitleBandHeight(const QString& title);

class TfmMsgCentList : public QDialog {
public:
    static constexpr int FormWidth = 749;
    static constexpr int FormHeight = 463;
    static constexpr int RowHeight = 28;
    static constexpr int LeastRows = 8;

    explicit TfmMsgCentList(QWidget* owner = nullptr);
    // Hands the focus back to the host.
    ~TfmMsgCentList() override;

    // The messages (the server's list, newest first), the ID of the current
    // notice and the day that counts as today.
    void SetData(const classlib::ClientDataSet& messages, const QString& curNoticeID, QDate today);
    // Fills the grid with the messages of the kinds wanted, marks those of
    // today read, and shows the current notice's row (else the first).
    void FilllGrid();
    // Shows the title and text of the message of a row.
    void ShowRow(int row);

    QMXSYShare::TStringGrid* strngrd1;
    QLabel* TitleBand;
    QLabel* Label1;
    ZorControl::TZorRichEdit* RxRE;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class TFramePanel;

    void SetUpGrid();
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state);
    void FitColumns();
    bool LocateMessage(const QString& id);

    struct TCellColors {
        QColor oddRows;
        QColor evenRows;
        QColor selected;
        QColor selectedText;
        QColor text;
    };

    TCellColors FCellColors;
    classlib::ClientDataSet FMessages;
    QString FCurNoticeID;
    QDate FToday;
};

}  // namespace StatusBarL2
