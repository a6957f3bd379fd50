#pragma once

#include "QMXSYShare_export.h"

#include "QMXSYShare/showmore/ShowMoreForm.h"

#include <QImage>

class QLabel;

namespace ZorControl {
class TZorRichEdit;
}

namespace QMXSYShare {

class TPaintPanel;

// The master-detail list window: the list on top and, below it, the text of
// the selected item, fetched as a server file of its own (by the window's
// kind and the item's row or ID) and shown at once for the first item.
class QMXSYSHARE_EXPORT TFrmShowMoreMD : public TFrmShowMore {
public:
    explicit TFrmShowMoreMD(QWidget* parent = nullptr);
    ~TFrmShowMoreMD() override;

    TMoreFormType FMoreType = TMoreFormType::mftSYDynaNews;

    // Shows item index (from 1) of the list Key of the local XML file: its
    // "C9" as text, its "C10" as the title.
    void FillMore(const QString& fileName, int index);
    // Asks for the text of the list's row; a row whose ID is no plain name
    // asks nothing.
    void GetDetailFile(int row);
    // The server file GetDetailFile asks for the row; empty for none.
    QString DetailFile(int row) const;
    // A detail file arrived: its bytes, or, without them, the local file.
    // Only the one asked for last is shown.
    void NewsDownFileRoleReciveFile(const QString& serverFile, const QString& localFile, const QByteArray* stream);
    // The header row drawn on the title picture.
    void OnCustomDrawCell(QObject* sender, int col, int row, const QRect& rect, classlib::TGridDrawState state);
    void sgrdShowMoreHotClick(QObject* sender, int col, int row, bool& canSelect);

    TPaintPanel* Panel1;
    QLabel* Image2;
    QLabel* Image1;
    QLabel* LblContent;
    ZorControl::TZorRichEdit* Rerx1;
    qpl::TQPLAsynDownFileRole NewsDownFileRole;

protected:
    void AfterLoadNewsList() override;
    void FormShow() override;

private:
    void FormCreate();

    ZorControl::TColor FTitleTextColor = ZorControl::clBlack;
    QImage FHeaderPicture;
    QString FDetailFile;
};

// Shows the master-detail window of the caption modally and frees it.
QMXSYSHARE_EXPORT void MoreFormShowMD(TMoreFormType moreType, const QString& key, const QString& caption,
                                      const QString& fileName);

}  // namespace QMXSYShare
