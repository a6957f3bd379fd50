/*
 * Shows a security's ex-rights records in a read-only table and keeps the chosen row in FSelRow.
 * The caller sets stock, records and colours first; showEvent then has FillContent rebuild the
 * title and the rows and move the selection on. A click on a row updates FSelRow, the confirm
 * button accepts, and a key pressed in the table rejects. SelRow is meant to be read once the
 * dialog has been accepted.
 */
#include "IntradayChartL2/dialogs/QuanInfoDlg.h"

#include "IntradayChartL2/dialogs/QuanRecords.h"
#include "IntradayChartL2/dialogs/detail/DialogLooks.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace IntradayChartL2 {

TfmQuanInfo::TfmQuanInfo(QWidget* parent)
    : QDialog(parent)
    , lblCodeName(new QLabel(this))
    , gridQuanInfo(new QTableWidget(this))
    , lblComments(new QLabel(this))
    , btnOK(new QPushButton(QStringLiteral("确认"), this))
{
    setWindowTitle(QStringLiteral("除权除息记录"));
    setFont(DialogFont(QStringLiteral("宋体"), 12));
    resize(410, 266);
    lblCodeName->move(12, 11);
    gridQuanInfo->setGeometry(8, 29, 382, 192);
    gridQuanInfo->setColumnCount(6);
    gridQuanInfo->setHorizontalHeaderLabels({QStringLiteral("  复权日期"), QStringLiteral("送股比例"),
                                             QStringLiteral("转送比例"), QStringLiteral("利润分红"),
                                             QStringLiteral("配股比例"), QStringLiteral("配股价格")});
    gridQuanInfo->horizontalHeader()->setDefaultSectionSize(56);
    gridQuanInfo->setColumnWidth(0, 72);
    gridQuanInfo->verticalHeader()->hide();
    gridQuanInfo->verticalHeader()->setDefaultSectionSize(16);
    gridQuanInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridQuanInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    gridQuanInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridQuanInfo->setFrameShape(QFrame::NoFrame);
    gridQuanInfo->installEventFilter(this);
    lblComments->move(14, 227);
    lblComments->setText(QStringLiteral("[说明] 1. 送、转、配股比例以10为单位，即10送N等\n       2. 分红、配股价格的单位为元"));
    btnOK->move(311, 233);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Table rows count from 0 and FSelRow from 1, so a click on row 2 stores 3.
    connect(gridQuanInfo, &QTableWidget::cellClicked, this, [this](int row) { FSelRow = row + 1; });
    connect(gridQuanInfo, &QTableWidget::cellDoubleClicked, this, [this](int row) { FSelRow = row + 1; });
    // Until the first show the form carries a placeholder title and one empty row.
    ClearContent();
}

TfmQuanInfo::~TfmQuanInfo() { NotifyPopupClosed(); }

void TfmQuanInfo::SetStock(const QString& name, int codeNum)
{
    stockName_ = name;
    codeNum_ = codeNum;
}

void TfmQuanInfo::SetQuanData(const TQuanData& records) { FQuanData = records; }

void TfmQuanInfo::SetFontColor(const QColor& color)
{
    headerTextColor_ = color;
    ApplyHeaderColors();
}

void TfmQuanInfo::SetBackgroundColor(const QColor& color)
{
    headerBackground_ = color;
    ApplyHeaderColors();
}

void TfmQuanInfo::ApplyHeaderColors()
{
    QHeaderView& header = *gridQuanInfo->horizontalHeader();
    // One style sheet holds both colours, so each setter rebuilds it from the two stored values. A
    // colour that was not set is invalid and falls back to black for the text or white for the
    // background.
    header.setStyleSheet(QStringLiteral("QHeaderView::section { color: %1; background-color: %2; }")
                             .arg(headerTextColor_.isValid() ? headerTextColor_.name() : QStringLiteral("black"),
                                  headerBackground_.isValid() ? headerBackground_.name() : QStringLiteral("white")));
}

void TfmQuanInfo::SetLabelColor(const QColor& color)
{
    for (QLabel* label : {lblCodeName, lblComments})
        SetTextColor(*label, color);
}

// Asking one label is enough, as SetLabelColor hands the same colour to both.
QColor TfmQuanInfo::GetLabelColor() const { return lblCodeName->palette().color(QPalette::WindowText); }

void TfmQuanInfo::ClearContent()
{
    lblCodeName->setText(QStringLiteral("(股票名称)[代码]"));
    // No layout sizes this label, so it has to be fitted after each change of text or a longer one
    // would be cut off.
    lblCodeName->adjustSize();
    gridQuanInfo->clearContents();
    gridQuanInfo->setRowCount(1);
}

void TfmQuanInfo::FillContent()
{
    ClearContent();
    // Keeps the last six decimal digits and pads them with zeros, so 33000001 is shown as 000001.
    lblCodeName->setText(QStringLiteral("%1[%2]").arg(stockName_).arg(codeNum_ % 1000000, 6, 10, QLatin1Char('0')));
    lblCodeName->adjustSize();
    gridQuanInfo->setRowCount(int(FQuanData.size()));
    for (int row = 0; row < int(FQuanData.size()); ++row) {
        const QStringList cells = QuanRecordCells(FQuanData[std::size_t(row)]);
        for (int column = 0; column < cells.size(); ++column)
            gridQuanInfo->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // The row after the one chosen last time, the first when that is past the end.
    FSelRow = FSelRow + 1 > int(FQuanData.size()) ? 1 : FSelRow + 1;
    // With five records a stored 2 becomes 3, which is table row 2, and a stored 5 returns to 1. A
    // stored 0 opens the first record, while the initial 1 opens the second. Without records
    // FSelRow still ends at 1 although there is no row to select.
    gridQuanInfo->selectRow(FSelRow - 1);
}

void TfmQuanInfo::showEvent(QShowEvent* event)
{
    // Runs at each show event, so showing the same dialog again refills the rows and moves the
    // selection one further.
    FillContent();
    QDialog::showEvent(event);
}

// Any key closes the table unchanged.
void TfmQuanInfo::keyPressEvent(QKeyEvent*) { reject(); }

bool TfmQuanInfo::eventFilter(QObject* watched, QEvent* event)
{
    // A focused table would use keys itself, for example the arrows to move the selection. The
    // filter sees them first, and returning true keeps them from the table.
    if (watched == gridQuanInfo && event->type() == QEvent::KeyPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace IntradayChartL2
