/*
 * Shows the data module's stock rows as text in a grid, with a client dataset in between. The
 * button requests a page, fills the dataset from the full stock list and starts the timer; each
 * tick then copies changed rows into the records with the same row number. Every change to the
 * dataset ends in ShowDataSet, which rewrites the whole grid. CreateStockDataSet has to run before
 * the first load, because it defines the fields that loading writes to.
 */
#include "SectorQuotes/testgrid/TestGridFrame.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/data/SectorQuotesConst.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"

#include "classlib/ClientDataSet.h"
#include "classlib/gui/StringGrid.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace SectorQuotes {

namespace {

using classlib::FieldType;

// The row number is the key by which a tick finds its record.
const QString TestGridRowNoField = QStringLiteral("行号");
const QString TestGridCodeField = QStringLiteral("代码");
const QString TestGridNameField = QStringLiteral("名称");

constexpr int TestGridPanelHeight = 33;
constexpr int TestGridTimerInterval = 100;
// The page the button starts: the custom board, 25 rows from the start.
constexpr int TestGridParentBoard = 0;
constexpr int TestGridBoard = 1100;
constexpr int TestGridPageRows = 25;

// Pairs a dataset field name with the record member that feeds it. The same table drives both the
// field definitions and the row copy, so one new entry serves both; the array size has to change
// with it, since a size too large would leave entries with null pointers.
struct TTestGridNumberField {
    const char16_t* name;
    float THQStockGridData2Item::*member;
};

// The row record's number fields that the page shows, in the record's order.
constexpr std::array<TTestGridNumberField, 22> TestGridNumberFields{{
    {u"前收", &THQStockGridData2Item::前收},         {u"今开", &THQStockGridData2Item::今开},
    {u"现价", &THQStockGridData2Item::现价},         {u"涨跌", &THQStockGridData2Item::涨跌},
    {u"涨跌幅", &THQStockGridData2Item::涨跌幅},     {u"最高", &THQStockGridData2Item::最高},
    {u"最低", &THQStockGridData2Item::最低},         {u"现手", &THQStockGridData2Item::现手},
    {u"成交量", &THQStockGridData2Item::成交量},     {u"成交额", &THQStockGridData2Item::成交额},
    {u"买盘", &THQStockGridData2Item::买盘},         {u"卖盘", &THQStockGridData2Item::卖盘},
    {u"振幅", &THQStockGridData2Item::振幅},         {u"买一价", &THQStockGridData2Item::买一价},
    {u"卖一价", &THQStockGridData2Item::卖一价},     {u"买一量", &THQStockGridData2Item::买一量},
    {u"卖一量", &THQStockGridData2Item::卖一量},     {u"换手率", &THQStockGridData2Item::换手率},
    {u"每股收益", &THQStockGridData2Item::每股收益}, {u"市盈率", &THQStockGridData2Item::市盈率},
    {u"流通股本", &THQStockGridData2Item::流通股本}, {u"流通市值", &THQStockGridData2Item::流通市值},
}};

QList<classlib::FieldDef> TestGridStockFields()
{
    // Three leading fields and 22 number fields make 25 grid columns, in this order.
    QList<classlib::FieldDef> fields{{TestGridRowNoField, FieldType::Integer},
                                     {TestGridCodeField, FieldType::String, 10},
                                     {TestGridNameField, FieldType::String, 20}};
    for (const TTestGridNumberField& number : TestGridNumberFields)
        fields.append({QString::fromUtf16(number.name), FieldType::Float});
    return fields;
}

// The code, the name and the number fields of a row into the record being edited.
void TestGridCopyRow(classlib::ClientDataSet& data, const THQStockGridData2Item& row)
{
    // The row number is left out here: LoadStockList sets it once, and a tick has already used it
    // to find the record.
    data.fieldByName(TestGridCodeField).setAsString(row.代码.Text());
    data.fieldByName(TestGridNameField).setAsString(row.名称.Text());
    for (const TTestGridNumberField& number : TestGridNumberFields)
        data.fieldByName(QString::fromUtf16(number.name)).setAsFloat(row.*number.member);
}

}  // namespace

// The widgets and the timer belong to Qt parents, while the dataset is held by the unique_ptr.
// Panel1_ has to be initialised before Button1_, which takes it as parent. The timer gets its
// interval here but stays idle until the button is pressed.
TTestGridFrm::TTestGridFrm(TSectorQuotesDM& dm, QWidget* parent)
    : QWidget(parent),
      dm_(dm),
      ClientDataSet1_(std::make_unique<classlib::ClientDataSet>()),
      Panel1_(new QWidget(this)),
      Button1_(new QPushButton(QStringLiteral("Button1"), Panel1_)),
      DBGrid1_(new classlib::TStringGrid(this)),
      Timer1_(new QTimer(this))
{
    resize(451, 304);
    Panel1_->setFixedHeight(TestGridPanelHeight);
    Button1_->setGeometry(8, 5, 75, 25);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1_);
    layout->addWidget(DBGrid1_);
    DBGrid1_->SetFixedCols(0);
    DBGrid1_->SetFixedRows(1);
    Timer1_->setInterval(TestGridTimerInterval);
    connect(Button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Defined here, where ClientDataSet is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TTestGridFrm::~TTestGridFrm() = default;

void TTestGridFrm::CreateStockDataSet()
{
    ClientDataSet1_->setFieldDefs(TestGridStockFields());
    // Puts the field titles on screen before any row is loaded.
    ShowDataSet();
}

void TTestGridFrm::Button1Click()
{
    dm_.SendGridCommand(TestGridParentBoard, TestGridBoard, TestGridPageRows, 0);
    // The records must exist before the timer starts, because a tick never adds one.
    LoadStockList();
    Timer1_->start();
}

void TTestGridFrm::LoadStockList()
{
    std::vector<THQStockGridData2Item> stocks;
    dm_.CPDataPackage().GetAllStockData(stocks);
    classlib::ClientDataSet& data = *ClientDataSet1_;
    data.emptyDataSet();
    for (const THQStockGridData2Item& stock : stocks) {
        data.append();
        data.fieldByName(TestGridRowNoField).setAsInteger(stock.行号);
        TestGridCopyRow(data, stock);
        data.post();
    }
    ShowDataSet();
}

void TTestGridFrm::Timer1Timer()
{
    std::vector<THQStockGridData2Item> changed;
    dm_.CPDataPackage().GetStockData(changed);
    classlib::ClientDataSet& data = *ClientDataSet1_;
    for (const THQStockGridData2Item& row : changed) {
        // A successful locate also makes the record current, which is what edit() below works on.
        if (!data.locate(TestGridRowNoField, {row.行号}))
            continue;
        data.edit();
        TestGridCopyRow(data, row);
        data.post();
    }
    ShowDataSet();
}

void TTestGridFrm::ShowDataSet()
{
    classlib::ClientDataSet& data = *ClientDataSet1_;
    classlib::TStringGrid& grid = *DBGrid1_;
    const int fields = data.fieldCount();
    // With no fields defined yet, the grid still keeps one column.
    grid.SetColCount(std::max(fields, 1));
    // A title row over at least one record row, empty when there is no record.
    grid.SetRowCount(std::max(data.recordCount(), 1) + 1);
    // The first record row is blanked along with writing the titles, or an emptied dataset would
    // leave its old first record on screen. Three records take 4 grid rows, and none take 2.
    for (int col = 0; col < fields; ++col) {
        grid.SetCells(col, 0, data.field(col).name());
        grid.SetCells(col, 1, QString());
    }
    int row = 1;
    // This walk leaves the dataset at its end, so later code has to position it itself, as append
    // and locate do.
    for (data.first(); !data.eof(); data.next(), ++row)
        for (int col = 0; col < fields; ++col)
            grid.SetCells(col, row, data.field(col).asString());
}

}  // namespace SectorQuotes
