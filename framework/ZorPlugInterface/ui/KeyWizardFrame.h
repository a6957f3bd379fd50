#pragma once

#include "ZorPlugInterface_export.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataSetFilter.h"

#include <QChar>
#include <QColor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

// The frame that the keyboard wizard's window embeds: an input line and the
// list of the securities and commands whose code or pinyin initials contain
// what was typed, read from the security-code table of the user database.
namespace ZorPlugInterface {

class TCodeListModel;

// The theme colours of the list.
struct TKeyWizardColors {
    QColor rowBackground;
    QColor selectedFont;
    QColor selectedBackground;
    QColor securityFont;
    QColor bondFont;
    QColor commandFont;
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
    QTableView* DBGrid1() const { return grid_; }
    const classlib::ClientDataSet& CodeListCDS() const { return codeList_; }
    const TKeyWizardColors& Colors() const { return colors_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInput();
    void buildGrid();
    void showCodeList();
    void selectCurrentRecord();
    void fitColumns();

    classlib::ClientDataSet codeList_;
    TKeyWizardColors colors_;
    TCodeListModel* model_;
    QLabel* image_;
    QLineEdit* input_;
    QTableView* grid_;
    bool filterEnabled_ = false;
};

}  // namespace ZorPlugInterface
