#pragma once

#include "StatusBarL2/messages/MsgCenter.h"
#include "StatusBarL2/statebar/IndexConfig.h"
#include "StatusBarL2/statebar/IndexQuotes.h"
#include "StatusBarL2/statebar/ListDownloads.h"
#include "StatusBarL2/statebar/MarqueeList.h"
#include "StatusBarL2/statebar/Reservations.h"
#include "StatusBarL2/statebar/StateBarFiles.h"
#include "StatusBarL2/statebar/StateBarPeers.h"
#include "StatusBarL2/statebar/VideoProgram.h"
#include "StatusBarL2/statebar/ZorStatusBar.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace ZorControl {
class TAsynDownDataNoticeRole;
}

// The status bar: a 23-pixel panel the host docks at the bottom of its main
// window, with the latest values of three indices, the scrolling titles of
// the information list, the message-centre button and the video program's
// icon. It subscribes the indices after the login, downloads the marquee and
// message lists every half hour, and starts the video program when one of
// the user's reservations is due.
namespace StatusBarL2 {

// What the window reaches outside the package through, replaceable in tests.
struct TStateBarParts {
    std::unique_ptr<IIndexQuotes> Quotes;
    std::unique_ptr<IListDownloads> Downloads;
    std::unique_ptr<IVideoLauncher> Video;
};

// The data centre's quotes, the message framework's downloads, the program beside the terminal.
TStateBarParts DefaultStateBarParts();

class TStateBarWL : public QObject, public IMsgCentHost {
public:
    // addressNo: the status-bar address, for which the quotes are subscribed.
    TStateBarWL(int addressNo, TStateBarParts parts);
    ~TStateBarWL() override;

    // The panel the host docks; the window frees it.
    QWidget* Panel1() const { return panel_; }
    TZorStatusBar* StatusBar() const { return bar_; }
    IStatusGlyphBar* GlyphBar() const { return glyphBar_.get(); }
    // The day's messages, their notices and the blinking of the glyph bar's first button.
    TMsgCenter& MsgCenter() { return msgCenter_; }
    const TMarqueeList& MarqueeList() const { return marquee_; }

    // Starts the video program, once it lies beside the terminal.
    void ShowX();
    // Reads the theme again.
    void ReadColor();
    // The marquee from the last received list, and from a list that arrived.
    void LoadInfoCenter();
    void LoadInfoCenter(const QString& file, const QByteArray& list);
    // After the settings were confirmed: the marquee speed of the user's
    // settings, and the marquee again.
    void ApplyInfoSettings();
    // Asks for the marquee and message lists.
    void SendDataCommand() override;
    void AltMsgCentState(bool show) override;

    // The notices: the login ended; the data centre's initialisation ended
    // (0 when it succeeded); an index's quote arrived.
    void LoginEnd();
    void CshChange(int value);
    void IndexDataChange(int codeNum);

    // The timers: the half-hourly download, the minutely reservation check,
    // and the turn of the third slot.
    void Timer1Timer();
    void TmrTVTimer();
    void TmrSwapTimer();
    bool SwapRunning() const { return tmrSwap_.isActive(); }

    static constexpr int PanelHeight = 23;

private:
    void CreateStatusBar();
    void CreateGlyphBar();
    void RefreshStBar();
    void CreateNotices();
    void DefaultDrawGraph();
    void DrawIndex(int codeNum);
    void StatusBarClick(TStatBarArea area);
    void MarqueeClick();
    int MarqueeSpeed() const;

    const int addressNo_;
    TStateBarParts parts_;
    QString configFolder_;
    TWebInfo webInfo_;
    TIndexConfig config_;
    TMarqueeList marquee_;
    QString lastJoinedTitles_;
    QString lastMarqueeFile_;
    QByteArray lastMarqueeList_;
    TReservations reservations_;
    bool drawing_ = false;
    bool videoMissingReported_ = false;

    QPointer<QWidget> panel_;
    QPointer<TZorStatusBar> bar_;
    std::unique_ptr<IStatusGlyphBar> glyphBar_;
    QList<QPixmap> imglGlyphBar_;
    QImage imgTVIcon_;
    QImage imgStatusbarLeftBK2_;
    QImage imgStatusbarRightBK2_;
    QImage imgInfoFormNetIndictor0_;

    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> AsynDownDataNoticeRole1;  // CKIndexData
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> AsynDownDataNoticeRole2;  // CKLoginEnd
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> AsynDownDataNoticeRole3;  // CKCSH
    QTimer timer1_;
    QTimer tmrTV_;
    QTimer tmrSwap_;
    // Declared last, so it goes first: nothing blinks a glyph bar that is gone.
    TMsgCenter msgCenter_{*this};
};

// The single status-bar window of the package, made on the first entry of its address.
std::unique_ptr<TStateBarWL>& StateBarWL();

// Opens the information settings; when they close with OK, the status bar
// (if there is one) takes them. True on OK.
bool OpenInfoSettings();

}  // namespace StatusBarL2
