#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

class QLabel;

namespace ZorControl {
class TZorRichEdit;
}

namespace StatusBarL2 {

// What the marquee detail window shows of one marquee item.
struct TLampInfoTexts {
    QString Caption;
    QString Title;
    QString Source;
    QString Date;
    QString Content;
    // The server file with the item's full text; empty for none.
    QString FileName;
};

// The marquee detail window: a title band with the item's title, a band with
// its source and date, and the full text, which arrives as a data packet
// (field "content" of its first row) from the server file requested with
// SetFileName. Esc closes it; closing hands the focus back to the host.
class TfmLampInfo : public QDialog {
public:
    explicit TfmLampInfo(QWidget* parent = nullptr);
    ~TfmLampInfo() override;

    // The texts shown when the window opens.
    void SetCurCaption(const QString& value) { caption_ = value; }
    void SetCurTitle(const QString& value) { title_ = value; }
    void SetCurSource(const QString& value) { source_ = value; }
    void SetCurDate(const QString& value) { date_ = value; }
    void SetCurContent(const QString& value) { content_ = value; }
    // Stores the server file and asks for it at once.
    void SetFileName(const QString& serverFile);

    // A downloaded file: shown when its name contains the requested file name.
    void ReceiveFile(const QString& name, const QByteArray& packet);

    QLabel* TitleLabel() const { return LabTil; }
    QLabel* InfoLabel() const { return Lbl_Info; }
    ZorControl::TZorRichEdit* Content() const { return RxREContent; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TDownload;

    void ApplyTheme();
    // Shows text with the window's paragraph format.
    void ShowContent(const QString& text);
    void PlaceTitle();

    QWidget* Pnl_Title;
    QLabel* imgTil;
    QLabel* LabTil;
    QWidget* pnl_Info;
    QLabel* Lbl_Info;
    ZorControl::TZorRichEdit* RxREContent;
    std::unique_ptr<TDownload> InfoAsynDownFileRole1;

    QString caption_;
    QString title_;
    QString source_;
    QString date_;
    QString content_;
    QString fileName_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

// Opens the detail window of a marquee item modally at the bottom right of
// the primary screen (2 pixels from its right edge, 52 from its bottom) and
// asks for the item's file, if any.
void ShowLampInfo(const TLampInfoTexts& texts);

}  // namespace StatusBarL2
