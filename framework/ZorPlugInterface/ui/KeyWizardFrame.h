#pragma once

#include "ZorPlugInterface_export.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataSetFilter.h"
#include "classlib/gui/DrawGrid.h"

#include <QChar>
#include <QColor>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;

// The frame that the keyboard wizard's window embeds: an input line and the
// list of the securities and commands whose code or pinyin initials contain
// what was typed, read from the security-code table of the user database.
namespace ZorPlugInterface {

// The theme colours of the list.
struct TKeyWizardColors {
    QColor rowBackground;
    QColor selectedFont;
    QColor selectedBackground;
    QColor securityFont;
    QColor bondFont;
    QColor commandFont;
};

// The list of the wizard: one row per record of the code list, in the
// dataset's order and filter, the current row following the dataset's current
// record both ways. Rows are drawn in the theme's colours: the selected row,
// else the font colour of the row's kind. An empty list shows one empty row.
class ZORPLUGINTERFACE_EXPORT TCodeListGrid : public classlib::TDrawGrid {
public:
    TCodeListGrid(classlib::ClientDataSet& data, const TKeyWizardColors& colors, QWidget* parent);

    // Reads the records again and shows the dataset's current one.
    void Refresh();
    // Makes the row of the dataset's current record current and scrolls to it.
    void ShowCurrentRecord();
    // The records as last counted by Refresh.
    int RecordCount() const { return recordCount_; }
    // The text of a column for a record in the dataset's order and filter; empty beyond the records.
    QString CellText(int col, int record) const;
    void SetColumnField(int col, const QString& field);
    // The first column takes 40 % of the client width, the second 60 %.
    void FitColumns();

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void MoveCurrent(int col, int row, bool moveAnchor, bool show) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVariant value(int record, const QString& field) const;
    // Invalid for a kind without a colour: the row keeps the grid's text colour.
    QColor fontOfKind(int record) const;

    classlib::ClientDataSet& data_;
    const TKeyWizardColors& colors_;
    std::vector<QString> columnFields_;
    int recordCount_ = 0;
};

class ZORPLUGINTERFACE_EXPORT TKeyWizardFrm : public QWidget {
public:
    explicit TKeyWizardFrm(QWidget* owner = nullptr);
    ~TKeyWizardFrm() override;

    // Loads the code list. A non-empty filter keeps only the rows it matches
    // (field names as in the list: CodeType, CODENUM, MARKETTYPE, ...);
    // without one the list leaves out the A+H pairs unless their support is on.
    void OpenCodeList(const classlib::FilterExpression& filter = {});
    void LoadColorSet();
    // Empties the input, which filters the list again.
    void Clear();
    // Empties the input and keeps the list as it is filtered.
    void SetEmpty();

    // Filters the list by the input.
    void InputEChange();
    void InputEKeyPress();
    // Typing in the list goes on in the input.
    void DBGrid1KeyPress(QChar typed);
    // Move the list's current row.
    void FrameMouseWheelDown();
    void FrameMouseWheelUp();
    // The wizard window's own double-click handler does the work.
    void DBGrid1DblClick();

    QLabel* Image1() const { return image_; }
    QLineEdit* InputE() const { return input_; }
    TCodeListGrid* DBGrid1() const { return grid_; }
    const classlib::ClientDataSet& CodeListCDS() const { return codeList_; }
    // For the window around the frame, which adds its command rows to the list.
    classlib::ClientDataSet& CodeListCDS() { return codeList_; }
    const TKeyWizardColors& Colors() const { return colors_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInput();
    void buildGrid();

    classlib::ClientDataSet codeList_;
    TKeyWizardColors colors_;
    QLabel* image_;
    QLineEdit* input_;
    TCodeListGrid* grid_;
    bool filterEnabled_ = false;
};

}  // namespace ZorPlugInterface
