#pragma once

#include "QMXSYShare_export.h"

#include "qpl/FileRole.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;

namespace ZorControl {
class TQmxPanel;
class TZorRichEdit;
}  // namespace ZorControl

namespace QMXSYShare {

// The article window: one article, its title on top and its text below. The
// pages set its caption, title and colours and fill the text themselves or
// through its own download (SetCMDFile).
class QMXSYSHARE_EXPORT TFrmInfoDetail : public QDialog {
public:
    explicit TFrmInfoDetail(QWidget* parent = nullptr);
    ~TFrmInfoDetail() override;

    // Shows the title; the title band is 50 pixels high when the title is
    // wider than the band, else 30.
    void SetTitle(const QString& title);
    // Clears the text and, for a name that is not empty, asks the server for
    // the article file, whose text then fills the window.
    void SetCMDFile(const QString& fileName);
    // The theme's pictures and frame colour.
    void MakeColor();
    // An article file arrived: its bytes, or, without them, the local file
    // (nothing when there is none). Only the file asked for last is shown.
    void CtrlReciveFile(const QString& serverFile, const QString& localFile, const QByteArray* stream);

    const QString& Title() const { return FTitle; }
    const QString& CMDFile() const { return FCMDFile; }

    ZorControl::TQmxPanel* QmxPanelContent;
    ZorControl::TQmxPanel* QmxPanelTitle;
    // Hidden: holds the title picture.
    QLabel* Img1;
    QLabel* LabContent;
    QLabel* ImgLine;
    ZorControl::TZorRichEdit* RxRe;
    qpl::TQPLAsynDownFileRole InfoDownFile1;

private:
    QString FTitle;
    QString FCMDFile;
};

// The article window of the pages that show one; they make and keep it.
extern QMXSYSHARE_EXPORT TFrmInfoDetail* FrmInfoDetail;

}  // namespace QMXSYShare
