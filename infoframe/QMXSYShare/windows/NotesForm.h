#pragma once

#include "QMXSYShare_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;

namespace ZorControl {
class TZorRichEdit;
}

namespace QMXSYShare {

class TClickLabel;

// The help-notes window ("特别说明"): a rich-text note of the work data
// folder's "Notes\" shown modally in the bottom-right corner of the screen.
class QMXSYSHARE_EXPORT TNotesForm : public QDialog {
public:
    explicit TNotesForm(QWidget* parent = nullptr);
    ~TNotesForm() override;

    // The most of a note that is read.
    static constexpr qint64 MaxNotesBytes = 4 * 1024 * 1024;

    // Shows the note fileName of "Notes\" under caption, modally, and frees
    // the window. The title, colour and size are taken and not used: the
    // window keeps its own. False, with the reason in error and no window
    // shown, when the note cannot be read.
    static bool ShowNotes(const QString& fileName, const QString& title, ZorControl::TColor backColor,
                          const QString& caption, int width, int height, QString* error = nullptr);
    // The note's text, with a line break after it; false, with the reason in
    // error, when the file cannot be read.
    bool LoadNotes(const QString& path, QString* error);

    QWidget* pnl_All;
    QWidget* pnl1;
    QLabel* imgTitle;
    QLabel* lblTitle;
    QFrame* rzln1;
    QLabel* Img_Line;
    TClickLabel* Label1;
    ZorControl::TZorRichEdit* RzRichEdit1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace QMXSYShare
