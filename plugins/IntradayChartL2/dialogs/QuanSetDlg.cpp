/*
 * Lets the user pick an ex-rights date and one of two restoration directions. showEvent fills the
 * controls from FQuanData, FQuanDate and FQuanMethod, and btn1Click writes the date and the method
 * back before accepting; cancelling leaves them as they were. A click on the history label opens
 * TfmQuanInfo for the current stock and, once confirmed, puts the chosen record's date in the box.
 * That date too counts only after btn1Click.
 */
#include "IntradayChartL2/dialogs/QuanSetDlg.h"

#include "IntradayChartL2/dialogs/QuanInfoDlg.h"
#include "IntradayChartL2/dialogs/QuanRecords.h"
#include "IntradayChartL2/dialogs/detail/DialogLooks.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace IntradayChartL2 {
namespace {

// Looks up the stock that the code service holds as current, with its records. The result is empty
// when either service is missing or the quote store does not have the stock.
std::optional<TQuanStock> QuanStockOfCurrentCode()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const auto quotes = QuoteStore::QuoteStore5.get();
    if (!codes || !quotes)
        return std::nullopt;
    const auto stock = quotes->GetNStockData(codes->GetCurCodeNum().toInt());
    if (!stock)
        return std::nullopt;
    return TQuanStock{stock->CodeName, stock->CodeNum, stock->GetQuan()};
}

QLabel* QuanSetLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    return label;
}

}  // namespace

// CurrentStock and ShowQuanInfo start out as the live lookup and a modal run of the table;
// lblHistoryClick goes through these members for both.
TfmQuanSet::TfmQuanSet(QWidget* parent)
    : QDialog(parent)
    , CurrentStock(QuanStockOfCurrentCode)
    , ShowQuanInfo([](TfmQuanInfo& table) { return table.exec(); })
    , cbb1(new QComboBox(this))
    , lblPayDay(QuanSetLabel(this, QStringLiteral("除权除息日："), 24, 16))
    , lblHistory(QuanSetLabel(this, QStringLiteral("除权记录"), 222, 16))
    , lblRestoreMode(QuanSetLabel(this, QStringLiteral("复权方式："), 37, 54))
    , rb1LeftRestory(new QRadioButton(QStringLiteral("前复权  （对左侧前复权）"), this))
    , rb1RightRestore(new QRadioButton(QStringLiteral("后复权  （对右侧后复权）"), this))
    , btn1(new QPushButton(QStringLiteral("确定"), this))
    , btn2(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("定点复权设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    resize(284, 161);
    cbb1->setGeometry(102, 13, 106, 21);
    // An editable box lets setCurrentText show a date that is not in the list; with a plain one
    // such a text would change nothing.
    cbb1->setEditable(true);
    lblHistory->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter picks up the mouse release instead.
    lblHistory->installEventFilter(this);
    rb1LeftRestory->move(103, 55);
    rb1LeftRestory->setChecked(true);
    rb1RightRestore->move(103, 89);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setGeometry(8, 110, 297, 6);
    btn1->setGeometry(119, 126, 65, 25);
    btn2->setGeometry(198, 126, 65, 25);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmQuanSet::SetLabelColor(const QColor& color)
{
    labelColor_ = color;
    for (QWidget* widget : std::initializer_list<QWidget*>{lblPayDay, lblRestoreMode, lblHistory, rb1LeftRestory,
                                                            rb1RightRestore, btn1, btn2})
        SetTextColor(*widget, color);
}

void TfmQuanSet::showEvent(QShowEvent* event)
{
    cbb1->clear();
    cbb1->addItems(QuanDateTexts(FQuanData));
    cbb1->setCurrentText(QuanInitialDateText(FQuanData, FQuanDate));
    // A method that is neither of the two leaves the radio buttons as they are, which after
    // construction means the left one.
    if (FQuanMethod == MethodUp)
        rb1LeftRestory->setChecked(true);
    else if (FQuanMethod == MethodDown)
        rb1RightRestore->setChecked(true);
    QDialog::showEvent(event);
}

void TfmQuanSet::btn1Click()
{
    // Must read the box before the dialog closes with accept(). A text that matches no record
    // keeps the earlier date, so a preset date outside the records survives confirming.
    FQuanDate = QuanChosenDate(FQuanData, cbb1->currentText(), FQuanDate);
    FQuanMethod = rb1LeftRestory->isChecked() ? MethodUp : MethodDown;
    accept();
}

void TfmQuanSet::lblHistoryClick()
{
    // Looked up at each click, so the table lists the records of the stock that is current now,
    // not those in FQuanData.
    const std::optional<TQuanStock> stock = CurrentStock();
    if (!stock)
        return;
    TfmQuanInfo table(this);
    table.SetStock(stock->Name, stock->CodeNum);
    table.SetQuanData(stock->Records);
    // FillContent moves the selection one row on, so 0 makes the table open at its first record.
    table.SetSelRow(0);
    table.SetFontColor(fontColor_);
    table.SetBackgroundColor(backgroundColor_);
    table.SetLabelColor(labelColor_);
    if (ShowQuanInfo(table) != QDialog::Accepted)
        return;
    // A chosen row 3 becomes index 2. An empty table still reports row 1, and the size check below
    // keeps index 0 from reaching into an empty list.
    const int record = table.SelRow() - 1;
    if (record >= 0 && std::size_t(record) < stock->Records.size())
        cbb1->setCurrentText(QuanDateText(int(stock->Records[std::size_t(record)].QuanDate)));
}

bool TfmQuanSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblHistory && event->type() == QEvent::MouseButtonRelease) {
        lblHistoryClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace IntradayChartL2
