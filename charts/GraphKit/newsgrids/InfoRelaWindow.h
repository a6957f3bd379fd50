#pragma once

#include "GraphKit_export.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace ZorControl {
class TZorRichEdit;
}

namespace GraphKit {

// The text of an item's downloaded file: the first record's "content", or
// "文件下载失败。" when the download left no local file (even when a stream
// came) or the packet cannot be read.
GRAPHKIT_EXPORT QString InfoDetailArticle(const QString& localFile, const std::optional<QByteArray>& stream);

// How a related-information window gets the file of its item, and the
// theme entries it takes besides its colours.
struct TInfoRelaSetup {
    QString ComponentName{};  // the download role's
    bool IsStream = false;  // the file arrives as bytes, not as a local copy
    // The work data folder: an item whose server path names a file inside it
    // is read from that copy and not downloaded. Empty: always downloaded.
    QString LocalFolder{};
    QString TitlePicture{};  // stretched behind the title; none when empty
    QString ContentFont{};   // the theme font of the text; the window's own when empty
};

// "最新信息": one item of a security's related information (news, notice,
// report) in a modal window: its title band, a line with source and time,
// and its text, read from the item's file.
class GRAPHKIT_EXPORT TfmInfoRela : public QDialog {
public:
    explicit TfmInfoRela(TInfoRelaSetup setup, QWidget* parent = nullptr);
    ~TfmInfoRela() override;

    const QString& CurCaption() const { return caption_; }
    void SetCurCaption(const QString& text) { caption_ = text; }
    const QString& CurTitle() const { return title_; }
    void SetCurTitle(const QString& text) { title_ = text; }
    const QString& CurSource() const { return source_; }
    void SetCurSource(const QString& text) { source_ = text; }
    const QString& CurDate() const { return date_; }
    void SetCurDate(const QString& text) { date_ = text; }
    // Kept only; the text shown is the file's.
    const QString& CurContent() const { return content_; }
    void SetCurContent(const QString& text) { content_ = text; }
    const QString& FileName() const { return fileName_; }
    // Stores the item's server path and shows its text: from the local copy
    // when there is one, else once the download arrives.
    void SetFileName(const QString& serverFile);
    // A received file (no stream) or stream, on the window's thread.
    void CtrlReciveFile(const QString& localFile, const std::optional<QByteArray>& stream);
    void FillContent(const QString& text);

    QWidget* Pnl_Title;
    QLabel* imgTil;
    QLabel* LabTil;
    QWidget* pnl_Info;
    QLabel* Lbl_Info;
    ZorControl::TZorRichEdit* RxREContent;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class TDetailRole;
    void LayoutBands();
    void ApplyTheme();
    bool ShowLocalCopy(const QString& serverFile);

    TInfoRelaSetup setup_;
    QString title_;
    QString content_;
    QString caption_;
    QString source_;
    QString date_;
    QString fileName_;
    std::unique_ptr<TDetailRole> role_;
};

}  // namespace GraphKit
