/*
 * Shows the messages in a grid whose selected row decides the title and text below it. SetData
 * only stores the messages, so it has to come before FilllGrid, which filters them by the user's
 * options, fills the rows and marks today's as read in the shared MsgCent() lists. Filtering
 * shifts the rows against the records, so each filled row carries its message ID in a column of no
 * width, and ShowRow finds the record again by that ID. Both routines move the cursor of the same
 * FMessages.
 */
#include "StatusBarL2/messages/MsgCentList.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"
#include "StatusBarL2/messages/MsgCentOptions.h"
#include "StatusBarL2/messages/MsgCentTheme.h"

#include "QMXSYShare/grid/StringGridEx.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace StatusBarL2 {

namespace {

constexpr int MsgListBorder = 10;
constexpr int MsgListTitleBandHeight = 36;
// The band's height until ShowRow shows a first message and sets it from the title.
constexpr int MsgListShortTitleBytes = 64;
constexpr int MsgListShortTitleBand = 29;
constexpr int MsgListLongTitleBand = 42;
constexpr int MsgListShownRows = 6;
constexpr int MsgListFirstColumnOnShow = 125;
constexpr double MsgListFirstColumnShare = 0.35;
constexpr int MsgListTitlePixels = 15;

// The values are the grid's column numbers, so the count has to stay last.
enum MsgListColumn { MsgListTimeColumn, MsgListTitleColumn, MsgListIdColumn, MsgListColumnCount };

void MsgListReport(const QString& routine, const std::function<void()>& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("wnMsgCentList"), routine, body);
}

}  // namespace

// Cuts at carriage returns only and swallows the whole run of breaks after each, so blank lines
// vanish: "A\r\nB\r\r\nC" gives A, B and C. A line feed with no carriage return before it stays
// inside its line, and blank content gives no lines.
QStringList MsgContentLines(const QString& content)
{
    QStringList lines;
    QString rest = content.trimmed();
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(u'\r');
        if (end < 0) {
            lines << rest;
            break;
        }
        lines << rest.left(end);
        qsizetype next = end + 1;
        while (next < rest.size() && (rest[next] == u'\r' || rest[next] == u'\n'))
            ++next;
        rest = rest.mid(next);
    }
    return lines;
}

// Counts bytes because a Chinese character takes two in GBK: 32 of them make 64 and get the low
// band, 33 make 66 and get the high one.
int MsgTitleBandHeight(const QString& title)
{
    return classlib::toGbk(title).size() <= MsgListShortTitleBytes ? MsgListShortTitleBand : MsgListLongTitleBand;
}

// The framed panel around the grid, the title band and the text.
class TfmMsgCentList::TFramePanel : public QWidget {
public:
    explicit TFramePanel(QWidget* parent)
        : QWidget(parent), frameColor_(MsgCentColor(QStringLiteral("Jr_CharAxisLineColor")))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(frameColor_);
        // The outline of a one-pixel pen falls one pixel beyond the rectangle's right and bottom
        // edges, so it is pulled in to stay visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor frameColor_;
};

// The theme colours are read here once and kept for the window's life. The widgets are made
// without a parent; adding them to the layouts gives them to the window, which then deletes them.
// The values of FCellColors have to follow the field order of TCellColors.
TfmMsgCentList::TfmMsgCentList(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      strngrd1(new QMXSYShare::TStringGrid),
      TitleBand(new QLabel),
      Label1(new QLabel),
      RxRE(new ZorControl::TZorRichEdit),
      FCellColors{MsgCentColor(QStringLiteral("QMX_HighLightColor1")),
                  MsgCentColor(QStringLiteral("QMX_HighLightColor2")),
                  MsgCentColor(QStringLiteral("Jr_GridRowSelectColor")),
                  MsgCentColor(QStringLiteral("Grid_SelTxtColor")),
                  MsgCentColor(QStringLiteral("Grid_UnSelTxtColor"))}
{
    setWindowTitle(QStringLiteral("岳通解盘"));
    setFixedSize(FormWidth, FormHeight);
    auto* panel = new TFramePanel(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(MsgListBorder, MsgListBorder, MsgListBorder, MsgListBorder);
    outer->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    // The one-pixel margin leaves the panel's frame uncovered.
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(strngrd1);
    inner->addWidget(TitleBand);
    inner->addWidget(RxRE, 1);

    SetUpGrid();

    auto* titleLayout = new QHBoxLayout(TitleBand);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(Label1);
    const QImage titlePicture = MsgCentPicture(QStringLiteral("Jr_BgTitle"));
    if (!titlePicture.isNull())
        TitleBand->setPixmap(QPixmap::fromImage(titlePicture));
    // Stretches the picture with the band, whose height changes with the title.
    TitleBand->setScaledContents(true);
    TitleBand->setFixedHeight(MsgListTitleBandHeight);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPixelSize(MsgListTitlePixels);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QPalette titleColors = Label1->palette();
    titleColors.setColor(QPalette::WindowText, MsgCentColor(QStringLiteral("Section_TxtColor")));
    Label1->setPalette(titleColors);

    RxRE->setReadOnly(true);
    RxRE->SetAutoURLDetect(false);
    RxRE->setAcceptRichText(false);
    RxRE->setFrameShape(QFrame::NoFrame);
    QPalette textColors = RxRE->palette();
    textColors.setColor(QPalette::Base, MsgCentColor(QStringLiteral("Jr_BGCorlor")));
    textColors.setColor(QPalette::Text, FCellColors.text);
    RxRE->setPalette(textColors);
}

TfmMsgCentList::~TfmMsgCentList()
{
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->AfterPopupClosed();
}

void TfmMsgCentList::SetUpGrid()
{
    strngrd1->setFrameShape(QFrame::NoFrame);
    strngrd1->SetAutoAdjust(false);
    strngrd1->SetColCount(MsgListColumnCount);
    strngrd1->SetRowCount(LeastRows);
    strngrd1->SetFixedCols(0);
    strngrd1->SetFixedRows(0);
    strngrd1->SetDefaultRowHeight(RowHeight);
    strngrd1->SetOptions(classlib::goRowSelect);
    strngrd1->SetTitleRow(false);
    strngrd1->SetColSeperator(false);
    strngrd1->SetHideLeftVerLine(true);
    strngrd1->SetBorderColor(MsgCentThemeColor(QStringLiteral("QMX_BorderColor")));
    strngrd1->SetRowSelectedColor(MsgCentThemeColor(QStringLiteral("Jr_GridRowSelectColor")));
    strngrd1->SetCelCanSelect(true);
    // Six rows of 28 make 168 pixels; as the grid has at least eight rows, the others are reached
    // by scrolling.
    strngrd1->setFixedHeight(MsgListShownRows * RowHeight);
    strngrd1->SetCustomDrawCell([this](QObject*, int col, int row, const QRect& rect,
                                       classlib::TGridDrawState state) { DrawCell(col, row, rect, state); });
    // The grid's own routine goes first and may refuse through canSelect; the text changes only
    // when the cell is accepted.
    strngrd1->SetOnSelectCell([this](QObject* sender, int col, int row, bool& canSelect) {
        strngrd1->OnSelfSelectCell(sender, col, row, canSelect);
        if (canSelect)
            ShowRow(row);
    });
    strngrd1->viewport()->installEventFilter(this);
}

void TfmMsgCentList::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = strngrd1->Canvas();
    const bool selected = state & (classlib::gdSelected | classlib::gdFocused);
    // Selection outranks the alternating row colours; row 0 counts as even.
    canvas.fillRect(rect, selected ? FCellColors.selected : row % 2 ? FCellColors.oddRows : FCellColors.evenRows);
    canvas.setPen(selected ? FCellColors.selectedText : FCellColors.text);
    canvas.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QStringLiteral(" ") + strngrd1->GetCells(col, row));
}

// Splits the viewport's width 35 to 65: a width of 700 gives 245 for the time and 455 for the
// title. The title takes the remainder, so rounding leaves no gap.
void TfmMsgCentList::FitColumns()
{
    const int width = strngrd1->viewport()->width();
    const int first = classlib::roundToInt(width * MsgListFirstColumnShare);
    strngrd1->SetColWidths(MsgListTimeColumn, first);
    strngrd1->SetColWidths(MsgListTitleColumn, width - first);
    strngrd1->SetColWidths(MsgListIdColumn, 0);
}

bool TfmMsgCentList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == strngrd1->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QDialog::eventFilter(watched, event);
}

void TfmMsgCentList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    const int width = strngrd1->viewport()->width();
    // The time column starts at a fixed 125; the next resize of the viewport puts FitColumns'
    // shares in its place.
    strngrd1->SetColWidths(MsgListTimeColumn, MsgListFirstColumnOnShow);
    strngrd1->SetColWidths(MsgListTitleColumn, width - MsgListFirstColumnOnShow);
    strngrd1->SetColWidths(MsgListIdColumn, 0);
}

void TfmMsgCentList::SetData(const classlib::ClientDataSet& messages, const QString& curNoticeID, QDate today)
{
    FMessages = messages;
    FCurNoticeID = curNoticeID;
    FToday = today;
}

void TfmMsgCentList::FilllGrid()
{
    MsgListReport(QStringLiteral("FilllGrid"), [this] {
        TMsgCentGlobals& centre = MsgCent();
        const TMsgCentOptions options = ReadMsgCentOptions();
        strngrd1->ClearContent();
        // Enough rows for every message before the filter; the count is cut after the loop when
        // more than eight are filled, say from 20 to 12.
        strngrd1->SetRowCount(std::max(FMessages.recordCount(), LeastRows));
        int filled = 0;
        for (FMessages.first(); !FMessages.eof(); FMessages.next()) {
            // A kind the user switched off is skipped here, before the marking below, so its
            // messages are not marked as read.
            if (!options.Wants(FMessages.fieldByName(QStringLiteral("Type")).asInteger()))
                continue;
            const QString id = FMessages.fieldByName(QStringLiteral("ID")).asString();
            const classlib::Field published = FMessages.fieldByName(QStringLiteral("InfoPublDate"));
            strngrd1->SetCells(MsgListTimeColumn, filled, published.asString().trimmed());
            strngrd1->SetCells(MsgListTitleColumn, filled,
                               FMessages.fieldByName(QStringLiteral("InfoTitle")).asString().trimmed());
            strngrd1->SetCells(MsgListIdColumn, filled, id.trimmed());
            // An ID goes into the history once and leaves the unread list; messages of other days
            // touch neither list.
            if (published.asDateTime().date() == FToday) {
                if (!centre.GMsgCentHistList.contains(id))
                    centre.GMsgCentHistList << id;
                centre.GMsgCentDateList.removeAll(id);
            }
            ++filled;
        }
        if (filled > LeastRows)
            strngrd1->SetRowCount(filled);
        int current = 0;
        while (current < filled && strngrd1->GetCells(MsgListIdColumn, current) != FCurNoticeID.trimmed())
            ++current;
        // The notice's message may have been filtered out or be absent, and then the first row is
        // taken.
        if (current == filled)
            current = 0;
        strngrd1->SetRow(current);
        strngrd1->SetTopRow(current);
        // Called directly, so the text does not depend on SetRow raising a selection.
        ShowRow(current);
    });
}

// On true the cursor of FMessages rests on the message, which ShowRow relies on to read its
// fields. Rows without a message have an empty ID and are refused. IDs are compared trimmed, as
// the grid holds them.
bool TfmMsgCentList::LocateMessage(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (FMessages.first(); !FMessages.eof(); FMessages.next())
        if (FMessages.fieldByName(QStringLiteral("ID")).asString().trimmed() == id)
            return true;
    return false;
}

void TfmMsgCentList::ShowRow(int row)
{
    MsgListReport(QStringLiteral("ShowRow"), [this, row] {
        // Cleared before the search, so a row without a message shows no old text.
        RxRE->clear();
        if (!LocateMessage(strngrd1->GetCells(MsgListIdColumn, row)))
            return;
        RxRE->setPlainText(MsgContentLines(FMessages.fieldByName(QStringLiteral("Content")).asString()).join(u'\n'));
        const QString title = FMessages.fieldByName(QStringLiteral("InfoTitle")).asString().trimmed();
        Label1->setText(title);
        TitleBand->setFixedHeight(MsgTitleBandHeight(title));
        RxRE->verticalScrollBar()->setValue(0);
    });
}

}  // namespace StatusBarL2
