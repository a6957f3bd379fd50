/*
 * Shows a note file as plain text in a small modal dialog. ShowNotes resolves the name below the
 * work data folder, loads the file into a window of its own and enters the modal loop only when
 * loading worked, so a failure yields just the error text. The constructor sets fixed colours and
 * the layout; showEvent then places the window and applies the theme, so each showing asks for the
 * theme of that moment.
 */
#include "QMXSYShare/windows/NotesForm.h"

#include "QMXSYShare/windows/detail/FormLooks.h"

#include "GraphKit/newsgrids/DialogLooks.h"
#include "ZorControl/general/richedit/RtfText.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace QMXSYShare {
namespace {

constexpr int TitleBandHeight = 35;

// Joins through safeJoin instead of gluing the strings together. There is no value when the path
// service is absent, so the caller has to test for it.
std::optional<QString> notesFile(const QString& fileName)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return std::nullopt;
    return classlib::safeJoin(paths->GetSysWorkDataPath(), QStringLiteral("Notes/") + fileName);
}

}  // namespace

// Initialisation follows the declaration order in the class: pnl_All and pnl1 must stay declared
// before the widgets that take them as parents, or those would get an unset pointer.
TNotesForm::TNotesForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      pnl_All(new QWidget(this)),
      pnl1(new QWidget(pnl_All)),
      imgTitle(new QLabel(pnl1)),
      lblTitle(new QLabel(QStringLiteral("帮助中心"), pnl1)),
      rzln1(new QFrame(pnl_All)),
      Img_Line(new QLabel(pnl_All)),
      Label1(new TClickLabel(QStringLiteral("r"), pnl1)),
      RzRichEdit1(new ZorControl::TZorRichEdit(pnl_All))
{
    setWindowTitle(QStringLiteral("特别说明"));
    setFixedSize(399, 260);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZorControl::colorOf(ZorControl::clGreen));
    setPalette(palette);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnl_All);
    auto* all = new QVBoxLayout(pnl_All);
    // The margin of 1 on the left, top and right lets the dialog's green background show as a thin
    // frame; the bottom has none.
    all->setContentsMargins(1, 1, 1, 0);
    all->setSpacing(0);
    all->addWidget(pnl1);
    all->addWidget(rzln1);
    all->addWidget(Img_Line);
    all->addWidget(RzRichEdit1, 1);

    pnl1->setFixedHeight(TitleBandHeight);
    QPalette bandPalette = pnl1->palette();
    bandPalette.setColor(QPalette::Window, ZorControl::colorOf(15527167));
    pnl1->setPalette(bandPalette);
    pnl1->setAutoFillBackground(true);
    QFont bandFont = GraphKit::DialogFont(QStringLiteral("宋体"), 19);
    bandFont.setBold(true);
    pnl1->setFont(bandFont);
    GraphKit::SetTextColor(*pnl1, Qt::blue);
    imgTitle->setScaledContents(true);
    auto* band = new QVBoxLayout(pnl1);
    band->setContentsMargins(0, 0, 0, 0);
    band->addWidget(imgTitle);
    // The caption is in no layout: it lies over the picture that fills the band, so it needs its
    // own position and size and has to stay on top.
    lblTitle->move(160, 7);
    lblTitle->adjustSize();
    lblTitle->raise();
    Label1->setFont(QFont(QStringLiteral("Marlett")));
    // In the Marlett font the letter r draws a closing cross. While the label is hidden it takes
    // no clicks, so OnClick has no effect until something shows it.
    Label1->hide();
    Label1->OnClick = [this] { close(); };
    rzln1->setFrameShape(QFrame::HLine);
    Img_Line->setFixedHeight(3);
    // A hidden widget takes no room in the layout, so the text starts right under rzln1.
    Img_Line->hide();
    RzRichEdit1->setFrameShape(QFrame::NoFrame);
    RzRichEdit1->setContentsMargins(10, 6, 10, 6);
    RzRichEdit1->setReadOnly(true);
    RzRichEdit1->SetScrollBars(ZorControl::TScrollStyle::ssBoth);
    RzRichEdit1->setFont(GraphKit::DialogFont(QStringLiteral("宋体"), 12));
    GraphKit::SetTextColor(*RzRichEdit1, Qt::black);
    QPalette edit = RzRichEdit1->palette();
    edit.setColor(QPalette::Base, QColor(255, 255, 225));  // clInfoBk
    RzRichEdit1->setPalette(edit);
}

TNotesForm::~TNotesForm() = default;

bool TNotesForm::ShowNotes(const QString& fileName, const QString&, ZorControl::TColor, const QString& caption, int,
                           int, QString* error)
{
    const std::optional<QString> path = notesFile(fileName);
    if (!path) {
        if (error)
            *error = QStringLiteral("Notes/%1: no note of the work data folder").arg(fileName);
        return false;
    }
    // The window lives on the stack and goes when this method returns, so nothing may keep a
    // pointer to it after exec.
    TNotesForm window;
    if (!window.LoadNotes(*path, error))
        return false;
    window.setWindowTitle(caption);
    window.exec();
    return true;
}

bool TNotesForm::LoadNotes(const QString& path, QString* error)
{
    const std::optional<QByteArray> rtf = classlib::readRegularFile(path, MaxNotesBytes);
    if (!rtf) {
        if (error)
            *error = QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    // Replaces what was shown before. The note's own formatting is dropped, so the edit's font and
    // colours apply to the whole text.
    RzRichEdit1->setPlainText(ZorControl::RtfPlainText(*rtf) + u'\n');
    return true;
}

// In the bottom-right corner of the screen, in the theme's colours.
void TNotesForm::showEvent(QShowEvent* event)
{
    // The height comes from the available area, which keeps clear of a taskbar at the bottom. With
    // a screen 1920 wide, 1040 available in height and a frame of 401 by 290, the window goes to x
    // 1920 - 401 - 5 = 1514 and y 1040 - 290 = 750.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - frameGeometry().width() - 5,
             screen->availableGeometry().height() - frameGeometry().height());
    GraphKit::SetThemeBackground(*pnl1, "Jr_BGCorlor");
    LoadThemePicture("Jr_BgTitle", *imgTitle);
    GraphKit::SetThemeTextColor(*lblTitle, "Section_TxtColor");
    GraphKit::SetThemeBackground(*RzRichEdit1, "Jr_BGCorlor");
    GraphKit::SetThemeTextColor(*RzRichEdit1, "JR_TitleFontColor");
    LoadThemePicture("HelpTitleLine", *Img_Line);
    RzRichEdit1->setFocus();
    QDialog::showEvent(event);
}

void TNotesForm::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way out as the title bar's close button; other keys keep the dialog's
    // usual handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace QMXSYShare
