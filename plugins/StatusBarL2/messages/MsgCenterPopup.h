#pragma once

#include "StatusBarL2/messages/PlimoPopUp.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace ZorControl {
class TZorRichEdit;
}

// The message centre's notice: a title band with a close mark over the
// message's text.
namespace StatusBarL2 {

// The notices closed by their close mark: "弹出消息编号1" to "弹出消息编号10"
// of the per-user section "弹出消息历史列表".
inline constexpr int ClosedNoticeKeep = 10;
// The keys after key is recorded: with ClosedNoticeKeep keys already, key
// goes first and the last is dropped; otherwise it is appended.
QStringList WithClosedNotice(QStringList keys, const QString& key);
// Records key among the stored keys (their non-empty values, in name order)
// and writes them all back, saved at once.
void RecordClosedNotice(const QString& key);
// The stored keys, non-empty ones in name order.
QStringList ReadClosedNotices();

class TfmMsgCenterPopup : public TfmAncePlimoPopUp {
public:
    static constexpr int DefaultWidth = 330;
    static constexpr int DefaultHeight = 175;
    static constexpr int TitleHeight = 24;

    explicit TfmMsgCenterPopup(QWidget* parent = nullptr);

    void SetMessage(const QString& title, const QString& text);
    const QString& GetTitle() const { return FTitle; }
    // What the close mark records.
    void SetKey(const QString& key) { FKey = key; }
    const QString& GetKey() const { return FKey; }
    // Runs on a double click or a mouse-down on the text: opens the message centre.
    void SetOnClick(std::function<void()> handler) { FOnClick = std::move(handler); }

    QWidget* TitleBand() const;
    ZorControl::TZorRichEdit* Text() const { return RxRE; }
    // The close mark, in the title band's coordinates.
    QRect CloseMarkRect() const;
    // Records the key and closes: what the close mark does.
    void CloseByMark();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class TTitleBand;

    void OpenMessageCentre();

    QString FTitle;
    QString FKey;
    std::function<void()> FOnClick;
    TTitleBand* FTitleBand;
    ZorControl::TZorRichEdit* RxRE;
};

}  // namespace StatusBarL2
