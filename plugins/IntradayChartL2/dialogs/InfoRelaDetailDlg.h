#pragma once

#include "IntradayChartL2_export.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace ZorControl {
class TZorRichEdit;
}

namespace IntradayChartL2 {

// The article of a downloaded news packet: the first record's "content", or
// "文件下载失败。" when the download left no local file (even when a stream
// came) or the packet cannot be read.
INTRADAYCHARTL2_EXPORT QString InfoDetailArticle(const QString& localFile, const std::optional<QByteArray>& stream);

// "最新信息": one news item of the current security, its article downloaded
// from the server.
class INTRADAYCHARTL2_EXPORT TfmInfoRelaDetail : public QDialog {
public:
    explicit TfmInfoRelaDetail(QWidget* parent = nullptr);
    ~TfmInfoRelaDetail() override;

    void SetCurCaption(const QString& text) { caption_ = text; }
    void SetCurTitle(const QString& text) { title_ = text; }
    void SetCurSource(const QString& text) { source_ = text; }
    void SetCurDate(const QString& text) { date_ = text; }
    void SetCurContent(const QString& text) { content_ = text; }
    // Stores the server file and asks for it.
    void SetFileName(const QString& serverFile);
    // A received file (no stream) or stream, on the window's thread.
    void CtrlReciveFile(const QString& localFile, const std::optional<QByteArray>& stream);
    void FillContent(const QString& text);

    QWidget* Pnl_Title;
    QLabel* LabTil;
    QWidget* pnl_Info;
    QLabel* Lbl_Info;
    ZorControl::TZorRichEdit* RxREContent;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class TDetailRole;
    void LayoutBands();

    QString title_;
    QString content_;
    QString caption_;
    QString source_;
    QString date_;
    QString fileName_;
    std::unique_ptr<TDetailRole> role_;
};

}  // namespace IntradayChartL2
