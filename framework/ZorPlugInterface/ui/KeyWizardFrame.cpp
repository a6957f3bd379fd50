/*
 * Shows an input line above a two-column list of codes and narrows the list while the user types.
 * OpenCodeList fills the data set codeList_ from the SQL service; each change of the text then
 * picks an index, sets a filter on FilterStr and refreshes the grid, which reads its cells
 * straight from that data set. Grid row and current record follow each other: ShowCurrentRecord
 * moves the row to the record, MoveCurrent the record to the row. Characters typed on the grid are
 * sent back to the input line, and the wheel steps through the records.
 */
#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/SendKeys.h"
#include "classlib/DataPacket.h"
#include "palettehub/ColorThemeInterface.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>

namespace ZorPlugInterface {
namespace {

const QString kPinyinIndex = QStringLiteral("HKIndexPir");
const QString kDefaultIndex = QStringLiteral("DEFAULT_INDEX");
const QString kFilterField = QStringLiteral("FilterStr");
const QString kCodeTypeField = QStringLiteral("CodeType");
const QString kDisplayedCodeField = QStringLiteral("CodeCNum");
constexpr int kMaxInput = 10;
constexpr int kCellMargin = 2;

// FilterStr joins displayed code and pinyin, so one contains filter finds either: code 1234 with
// pinyin ABCD gives "1234,ABCD", matched by 23 as well as by BC.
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
    // A missing service or a value other than "1" counts as not supported, and OpenCodeList then
    // leaves the pairs out when it has no filter.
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
    // Switches updates on whatever their state was before, so scopes on one widget must not be
    // nested.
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

// ---- TCodeListGrid

TCodeListGrid::TCodeListGrid(classlib::ClientDataSet& data, const TKeyWizardColors& colors, QWidget* parent)
    : classlib::TDrawGrid(parent),
      data_(data),
      colors_(colors),
      columnFields_{kDisplayedCodeField, QStringLiteral("Codename")}
{
    SetColCount(static_cast<int>(columnFields_.size()));
    // One row stays even without records; DrawCell leaves it blank by checking RecordCount().
    SetRowCount(1);
    SetFixedCols(0);
    SetFixedRows(0);
    SetOptions(classlib::goRowSelect);
    SetDefaultDrawing(false);
}

void TCodeListGrid::Refresh()
{
    // Renewed first: the row count, the cell reads and MoveCurrent check against this number.
    recordCount_ = data_.recordCount();
    const int current = data_.recNo();
    if (current > 0)
        data_.setRecNo(current);
    else
        data_.first();
    SetRowCount(std::max(RecordCount(), 1));
    FitColumns();
    ShowCurrentRecord();
    InvalidateGrid();
}

void TCodeListGrid::ShowCurrentRecord()
{
    // Record numbers start at 1 and grid rows at 0: record 5 is on row 4, and record 0, meaning no
    // current one, gives -1 and moves nothing.
    const int row = data_.recNo() - 1;
    if (row >= 0 && row < GetRowCount())
        MoveCurrent(GetFixedCols(), row, true, true);
}

QVariant TCodeListGrid::value(int record, const QString& field) const
{
    const int column = data_.fieldIndex(field);
    // The smaller count is used because the data set may have changed since the last Refresh.
    // Outside the Browse state the record is not moved, so an edit in progress is left alone.
    if (record < 0 || record >= std::min(RecordCount(), data_.recordCount()) || column < 0 ||
        data_.state() != classlib::ClientDataSet::State::Browse)
        return {};
    // Only the rows on screen are read, so that a keystroke over many rows stays quick.
    const int current = data_.recNo();
    data_.setRecNo(record + 1);
    QVariant result = data_.field(column).value();
    // The current record must be put back, since the selected row stands for it.
    data_.setRecNo(current);
    return result;
}

QString TCodeListGrid::CellText(int col, int record) const
{
    if (col < 0 || col >= static_cast<int>(columnFields_.size()))
        return {};
    return value(record, columnFields_[static_cast<size_t>(col)]).toString();
}

void TCodeListGrid::SetColumnField(int col, const QString& field)
{
    // at() throws std::out_of_range for a column that does not exist, negative numbers included.
    columnFields_.at(static_cast<size_t>(col)) = field;
    InvalidateGrid();
}

void TCodeListGrid::FitColumns()
{
    const int width = viewport()->width();
    for (int col = 0; col < GetColCount(); ++col) {
        // Integer division rounds down: a viewport 193 wide gives 77 and 115, leaving one pixel
        // over.
        const int wanted = width * (col == 0 ? 40 : 60) / 100;
        if (GetColWidths(col) != wanted)
            SetColWidths(col, wanted);
    }
}

QColor TCodeListGrid::fontOfKind(int record) const
{
    const QVariant codeType = value(record, kCodeTypeField);
    if (!codeType.isValid())
        return {};
    switch (static_cast<TCodeListType>(codeType.toInt())) {
    case TCodeListType::CommandList: return colors_.commandFont;
    case TCodeListType::CodeList: return colors_.securityFont;
    case TCodeListType::DebtList: return colors_.bondFont;
    }
    // An invalid colour tells DrawCell to use the text colour of the palette.
    return {};
}

void TCodeListGrid::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    QPainter& canvas = Canvas();
    const bool hasRecord = row < RecordCount();
    const bool selected = hasRecord && state.testFlag(classlib::gdSelected);
    // Default drawing is off, so the background has to be painted here, before the early return
    // for a row without a record.
    canvas.fillRect(rect, selected ? colors_.selectedBackground : colors_.rowBackground);
    if (!hasRecord)
        return;
    const QColor kindFont = fontOfKind(row);
    canvas.setPen(selected ? colors_.selectedFont : kindFont.isValid() ? kindFont : palette().color(QPalette::Text));
    canvas.setFont(font());
    canvas.drawText(rect.adjusted(kCellMargin, 0, -kCellMargin, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, CellText(col, row));
}

void TCodeListGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    classlib::TDrawGrid::MoveCurrent(col, row, moveAnchor, show);
    // The row is read back from the grid rather than taken from the argument, and the record
    // follows it; the comparison avoids setting a record that is already current, as after
    // ShowCurrentRecord.
    const int record = GetRow();
    if (record < RecordCount() && data_.recNo() != record + 1)
        data_.setRecNo(record + 1);
}

void TCodeListGrid::resizeEvent(QResizeEvent* event)
{
    classlib::TDrawGrid::resizeEvent(event);
    FitColumns();
}

// ---- TKeyWizardFrm

TKeyWizardFrm::TKeyWizardFrm(QWidget* owner)
    : QWidget(owner),
      image_(new QLabel(this)),
      input_(new QLineEdit(this)),
      grid_(new TCodeListGrid(codeList_, colors_, this))
{
    resize(198, 283);
    const QPalette standard = palette();
    // Defaults from the palette, kept if no theme supplies a colour set. The values are
    // positional, so their order must agree with the one in LoadColorSet.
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
    // Set after the font, because the height comes from the metrics of that font.
    grid_->SetDefaultRowHeight(grid_->fontMetrics().height() + 4);
    grid_->SetColWidths(1, 113);
    grid_->installEventFilter(this);
    // Wheel events reach the viewport and key presses the grid itself, so both are watched.
    grid_->viewport()->installEventFilter(this);
}

void TKeyWizardFrm::OpenCodeList(const classlib::FilterExpression& filter)
{
    QByteArray packet;
    // A filter takes the plain query and is applied to the packet locally, with all market types
    // in. Without one, the pinyin query runs, and the A+H markets are excluded unless supported.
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
        // Both names must exist after each load, since InputEChange switches between them; either
        // order groups the rows by market first.
        for (const auto& [name, fields] : {std::pair{kPinyinIndex, QStringLiteral("MARKETTYPE;CodeCNum")},
                                           std::pair{kDefaultIndex, QStringLiteral("MARKETTYPE;CODENUM")}})
            codeList_.addIndex({name, classlib::splitFieldNames(fields)});
        codeList_.setIndexName(kDefaultIndex);
    }
    grid_->Refresh();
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
        grid_->SetColor(colors_.rowBackground);
    }
    if (const auto images = themes->GetCurImageSet())
        images->LoadImage(QStringLiteral("KeyCenter"), *image_);
}

void TKeyWizardFrm::Clear()
{
    // Unlike SetEmpty, this lets the change signal run InputEChange, so the filter follows the
    // emptied text.
    input_->clear();
}

void TKeyWizardFrm::SetEmpty()
{
    // clear() emits its change signal before it returns, so InputEChange sees the flag off and the
    // list keeps its present filter.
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
        // Text starting with h or H sorts by CodeCNum within a market, other text by CODENUM.
        const QString index = input.toLower().startsWith(u'h') ? kPinyinIndex : kDefaultIndex;
        if (codeList_.indexName() != index)
            codeList_.setIndexName(index);
        // What was typed stands for itself: '%', '*' and quotes are no wildcards.
        codeList_.setFilterExpression(classlib::FilterExpression::contains(kFilterField, input));
        grid_->Refresh();
    }
    // clear() calls this method again with an empty text, whose length is 0, so the nesting ends
    // there.
    if (input.size() >= kMaxInput)
        input_->clear();
}

void TKeyWizardFrm::InputEKeyPress()
{
    grid_->SetColumnField(0, kDisplayedCodeField);
}

void TKeyWizardFrm::DBGrid1KeyPress(QChar typed)
{
    // The focus moves first, since simulated keys go to the focused widget; left on the grid, the
    // key would come back to eventFilter.
    input_->setFocus();
    // Braces make SendKeys type the character itself, whatever it is.
    ZorShare100::SendKeys(u'{' + QString(typed) + u'}', false);
}

void TKeyWizardFrm::FrameMouseWheelDown()
{
    // The record moves first and the grid row follows, so MoveCurrent finds both already equal.
    codeList_.next();
    grid_->ShowCurrentRecord();
}

void TKeyWizardFrm::FrameMouseWheelUp()
{
    codeList_.prior();
    grid_->ShowCurrentRecord();
}

void TKeyWizardFrm::DBGrid1DblClick() {}

void TKeyWizardFrm::wheelEvent(QWheelEvent* event)
{
    // One event moves one record whatever its angle; a purely horizontal turn has y 0 and moves
    // none.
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
        // Arrow keys have an empty text and so keep their normal effect in the grid.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Printable ASCII only: SendKeys knows the keys of those characters.
        if (typed.size() == 1 && typed[0].unicode() >= 0x20 && typed[0].unicode() < 0x7F) {
            DBGrid1KeyPress(typed[0]);
            return true;
        }
    } else if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        // The wheel moves the current row instead of scrolling the list.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ZorPlugInterface
