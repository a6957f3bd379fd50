#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/SendKeys.h"
#include "classlib/DataPacket.h"
#include "palettehub/ColorThemeInterface.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>
#include <QWheelEvent>

#include <vector>

namespace ZorPlugInterface {
namespace {

const QString kPinyinIndex = QStringLiteral("HKIndexPir");
const QString kDefaultIndex = QStringLiteral("DEFAULT_INDEX");
const QString kFilterField = QStringLiteral("FilterStr");
const QString kCodeTypeField = QStringLiteral("CodeType");
const QString kDisplayedCodeField = QStringLiteral("CodeCNum");
constexpr int kCodeTypeRole = Qt::UserRole;
constexpr int kMaxInput = 10;

const QString kCodeListSelect = QStringLiteral(
    "Select CodeType, CODENUM, CodeName, MARKETTYPE, CodePinYin, CodeCNum, 0 As AddressNo, "
    "cast('' as Varchar(50)) As ParamValue, 0 As HotKeyCommand, CodeCNum||','||CodePinYin as FilterStr "
    "From SECURITIESCODETABLE");
// The displayed pinyin may be replaced; FilterStr keeps the initials of the code table.
const QString kCodeListWithPinyinSelect = QStringLiteral(
    "Select CodeType, CODENUM, CodeName, MARKETTYPE, "
    "iif(mpinyinlist.topinyin is null,CodePinYin,mpinyinlist.topinyin) as CodePinYin, CodeCNum, 0 As AddressNo, "
    "cast('' as Varchar(50)) As ParamValue, 0 As HotKeyCommand, CodeCNum||','||CodePinYin as FilterStr "
    "From SECURITIESCODETABLE Left Join mpinyinlist On SECURITIESCODETABLE.codepinyin=mpinyinlist.frompinyin");
// The A+H pairs.
const QString kWithoutAPlusH = QStringLiteral(" where MarketType <> ? And MarketType <> ?");
constexpr int kAPlusHMarket = 30;
constexpr int kAPlusHMarket2 = 33;

bool aPlusHSupported()
{
    const auto params = ParamServices.get();
    return params && params->GetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h")) == u"1";
}

QByteArray codeListPacket(const QString& sql, const QVariantList& params)
{
    const auto users = UserDataServices.get();
    return users ? users->GetSQLData(sql, params) : QByteArray();
}

// The rows of a packet that match the filter, as a packet. Texts compare as
// SQL compares them: case-sensitive and whole.
QByteArray rowsMatching(const QByteArray& packet, const classlib::FilterExpression& filter)
{
    classlib::DataPacket rows = classlib::readDataPacket(packet);
    const classlib::BoundFilter matching(filter, rows.fields, {.caseInsensitive = false, .noPartialCompare = true});
    std::erase_if(rows.rows, [&](const QVariantList& row) { return !matching.matches(row); });
    return classlib::writeDataPacket(rows);
}

// Typed letters are upper case.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Keeps the freezing of a widget's updates to one scope.
class TUpdatesFrozen {
public:
    explicit TUpdatesFrozen(QWidget& widget) : widget_(widget) { widget_.setUpdatesEnabled(false); }
    ~TUpdatesFrozen() { widget_.setUpdatesEnabled(true); }
    TUpdatesFrozen(const TUpdatesFrozen&) = delete;
    TUpdatesFrozen& operator=(const TUpdatesFrozen&) = delete;

private:
    QWidget& widget_;
};

QFont pixelFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

// The rows the code list shows, read from the dataset in its order and filter.
class TCodeListModel : public QAbstractTableModel {
public:
    TCodeListModel(classlib::ClientDataSet& data, QObject* parent) : QAbstractTableModel(parent), data_(data) {}

    void Refresh()
    {
        beginResetModel();
        rows_.clear();
        const int current = data_.recNo();
        for (data_.first(); !data_.eof(); data_.next()) {
            QVariantList row;
            for (int column = 0; column < data_.fieldCount(); ++column)
                row.append(data_.field(column).value());
            rows_.push_back(std::move(row));
        }
        if (current > 0)
            data_.setRecNo(current);
        else
            data_.first();
        endResetModel();
    }

    void SetColumnField(int column, const QString& field)
    {
        columnFields_[column] = field;
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columnFields_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return value(index.row(), columnFields_[static_cast<size_t>(index.column())]);
        if (role == kCodeTypeRole) {
            const QVariant codeType = value(index.row(), kCodeTypeField);
            return codeType.isValid() ? codeType.toInt() : -1;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return columnFields_.at(static_cast<size_t>(section));
        return {};
    }

private:
    QVariant value(int row, const QString& field) const
    {
        const int column = data_.fieldIndex(field);
        return column < 0 ? QVariant() : rows_[static_cast<size_t>(row)][column];
    }

    classlib::ClientDataSet& data_;
    std::vector<QString> columnFields_{kDisplayedCodeField, QStringLiteral("Codename")};
    std::vector<QVariantList> rows_;
};

namespace {

// Paints the rows in the theme's colours: the selected row, else the font
// colour of the row's kind.
class TCodeListDelegate : public QStyledItemDelegate {
public:
    TCodeListDelegate(const TKeyWizardColors& colors, QObject* parent) : QStyledItemDelegate(parent), colors_(colors)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        cell.state.setFlag(QStyle::State_Selected, false);
        cell.state.setFlag(QStyle::State_HasFocus, false);
        painter->fillRect(cell.rect, selected ? colors_.selectedBackground : colors_.rowBackground);
        if (const QColor font = selected ? colors_.selectedFont : fontOfKind(index.data(kCodeTypeRole).toInt());
            font.isValid())
            cell.palette.setColor(QPalette::Text, font);
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

private:
    // Invalid for a kind without a colour: the cell keeps its font colour.
    QColor fontOfKind(int codeType) const
    {
        switch (static_cast<TCodeListType>(codeType)) {
        case TCodeListType::CommandList: return colors_.commandFont;
        case TCodeListType::CodeList: return colors_.securityFont;
        case TCodeListType::DebtList: return colors_.bondFont;
        }
        return {};
    }

    const TKeyWizardColors& colors_;
};

}  // namespace

TKeyWizardFrm::TKeyWizardFrm(QWidget* owner)
    : QWidget(owner),
      model_(new TCodeListModel(codeList_, this)),
      image_(new QLabel(this)),
      input_(new QLineEdit(this)),
      grid_(new QTableView(this))
{
    resize(198, 283);
    const QPalette standard = palette();
    colors_ = {standard.color(QPalette::Base),      standard.color(QPalette::HighlightedText),
               standard.color(QPalette::Highlight), standard.color(QPalette::Text),
               standard.color(QPalette::Text),      standard.color(QPalette::Text)};
    image_->setGeometry(rect());
    image_->setScaledContents(true);
    codeList_.setFilterOptions({.caseInsensitive = true});
    codeList_.setFiltered(true);
    buildInput();
    buildGrid();
    LoadColorSet();
    filterEnabled_ = true;
}

TKeyWizardFrm::~TKeyWizardFrm()
{
    // The children outlive this object's members: no change of the input may reach them.
    input_->disconnect(this);
}

void TKeyWizardFrm::buildInput()
{
    input_->setGeometry(4, 6, 187, 18);
    input_->setFrame(false);
    input_->setMaxLength(kMaxInput);
    input_->setValidator(new TUpperCaseValidator(input_));
    input_->setFont(pixelFont(QStringLiteral("Times New Roman"), 12));
    input_->installEventFilter(this);
    connect(input_, &QLineEdit::textChanged, this, [this] { InputEChange(); });
}

void TKeyWizardFrm::buildGrid()
{
    grid_->setGeometry(2, 34, 193, 246);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    grid_->horizontalHeader()->setFont(pixelFont(QStringLiteral("Times New Roman"), 12));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->setShowGrid(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItemDelegate(new TCodeListDelegate(colors_, grid_));
    grid_->setModel(model_);
    grid_->setColumnWidth(1, 113);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && codeList_.recNo() != current.row() + 1)
                    codeList_.setRecNo(current.row() + 1);
            });
}

void TKeyWizardFrm::OpenCodeList(const classlib::FilterExpression& filter)
{
    QByteArray packet;
    if (!filter.isEmpty())
        packet = codeListPacket(kCodeListSelect, {});
    else if (aPlusHSupported())
        packet = codeListPacket(kCodeListWithPinyinSelect, {});
    else
        packet = codeListPacket(kCodeListWithPinyinSelect + kWithoutAPlusH, {kAPlusHMarket, kAPlusHMarket2});

    if (packet.isEmpty()) {
        codeList_.emptyDataSet();
    } else {
        codeList_.loadFromPacket(filter.isEmpty() ? packet : rowsMatching(packet, filter));
        for (const auto& [name, fields] : {std::pair{kPinyinIndex, QStringLiteral("MARKETTYPE;CodeCNum")},
                                           std::pair{kDefaultIndex, QStringLiteral("MARKETTYPE;CODENUM")}})
            codeList_.addIndex({name, classlib::splitFieldNames(fields)});
        codeList_.setIndexName(kDefaultIndex);
    }
    showCodeList();
}

void TKeyWizardFrm::LoadColorSet()
{
    const auto themes = palettehub::ColorThemeServices.get();
    if (!themes)
        return;
    if (const auto colorSet = themes->GetCurColorSet()) {
        const auto color = [&](const char* name) {
            return palettehub::toQColor(colorSet->GetColor(QString::fromLatin1(name)));
        };
        QPalette inputPalette = input_->palette();
        inputPalette.setColor(QPalette::Base, color("KeyEditBK"));
        inputPalette.setColor(QPalette::Text, color("KeyEditFont"));
        input_->setPalette(inputPalette);
        colors_ = {color("KeyLineBk"), color("KeyHLineFont"), color("KeyHLineBk"),
                   color("KeyLineFont"), color("KeyGDebtC"),   color("KeyGCommC")};
        QPalette gridPalette = grid_->palette();
        gridPalette.setColor(QPalette::Base, colors_.rowBackground);
        grid_->setPalette(gridPalette);
        grid_->viewport()->update();
    }
    if (const auto images = themes->GetCurImageSet())
        images->LoadImage(QStringLiteral("KeyCenter"), *image_);
}

void TKeyWizardFrm::Clear()
{
    input_->clear();
}

void TKeyWizardFrm::SetEmpty()
{
    filterEnabled_ = false;
    input_->clear();
    filterEnabled_ = true;
}

void TKeyWizardFrm::InputEChange()
{
    if (!filterEnabled_)
        return;
    const QString input = input_->text();
    if (codeList_.fieldCount() > 0) {
        const TUpdatesFrozen frozen(*grid_);
        const QString index = input.toLower().startsWith(u'h') ? kPinyinIndex : kDefaultIndex;
        if (codeList_.indexName() != index)
            codeList_.setIndexName(index);
        codeList_.setFilterExpression(
            classlib::FilterExpression::like(kFilterField, u'%' + input + QStringLiteral("%*")));
        showCodeList();
    }
    if (input.size() >= kMaxInput)
        input_->clear();
}

void TKeyWizardFrm::InputEKeyPress()
{
    model_->SetColumnField(0, kDisplayedCodeField);
}

void TKeyWizardFrm::DBGrid1KeyPress(QChar typed)
{
    input_->setFocus();
    // Braces make SendKeys type the character itself, whatever it is.
    ZorShare100::SendKeys(u'{' + QString(typed) + u'}', false);
}

void TKeyWizardFrm::FrameMouseWheelDown()
{
    codeList_.next();
    selectCurrentRecord();
}

void TKeyWizardFrm::FrameMouseWheelUp()
{
    codeList_.prior();
    selectCurrentRecord();
}

void TKeyWizardFrm::DBGrid1DblClick() {}

void TKeyWizardFrm::showCodeList()
{
    model_->Refresh();
    fitColumns();
    selectCurrentRecord();
}

void TKeyWizardFrm::selectCurrentRecord()
{
    const int row = codeList_.recNo() - 1;
    if (row < 0)
        return;
    const QModelIndex current = model_->index(row, 0);
    grid_->selectionModel()->setCurrentIndex(current,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(current);
}

void TKeyWizardFrm::fitColumns()
{
    const int width = grid_->viewport()->width();
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int wanted = width * (column == 0 ? 40 : 60) / 100;
        if (grid_->columnWidth(column) != wanted)
            grid_->setColumnWidth(column, wanted);
    }
}

void TKeyWizardFrm::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() < 0)
        FrameMouseWheelDown();
    else if (event->angleDelta().y() > 0)
        FrameMouseWheelUp();
    // Not handled: the window around the frame sees the wheel too.
    event->ignore();
}

bool TKeyWizardFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        InputEKeyPress();
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Printable ASCII only: SendKeys knows the keys of those characters.
        if (typed.size() == 1 && typed[0].unicode() >= 0x20 && typed[0].unicode() < 0x7F) {
            DBGrid1KeyPress(typed[0]);
            return true;
        }
    } else if (watched == grid_->viewport()) {
        if (event->type() == QEvent::Resize) {
            fitColumns();
        } else if (event->type() == QEvent::Wheel) {
            // The wheel moves the current row instead of scrolling the list.
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ZorPlugInterface
