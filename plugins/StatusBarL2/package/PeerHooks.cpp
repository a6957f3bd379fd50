/*
 * Connects the status-bar window to the glyph bar, the marquee detail window and the settings
 * dialog through the shared object that StateBarHooks() returns. FillStateBarHooks stores three
 * lambdas there, so it has to run before the window is made. The glyph-bar lambda hands out a
 * TStatusGlyphBar, which turns the window's image and button types into those of TZorGlyphBar and
 * passes colours and the background straight on.
 */
#include "StatusBarL2/package/PeerHooks.h"

#include "StatusBarL2/buttons/GlyphBar.h"
#include "StatusBarL2/info/LampInfo.h"
#include "StatusBarL2/info/SBarInfoOpt.h"
#include "StatusBarL2/messages/MsgCentOptions.h"
#include "StatusBarL2/statebar/StateBarPeers.h"

#include <QPointer>

namespace StatusBarL2 {
namespace {

// TZorGlyphBar as the status-bar window uses it. The panel frees the bar, so
// every call first checks that it is still there.
class TStatusGlyphBar : public IStatusGlyphBar {
public:
    explicit TStatusGlyphBar(QWidget* parent) : bar_(new TZorGlyphBar(parent)) {}

    QWidget* Widget() override { return bar_; }
    void SetImages(const QList<QPixmap>& images) override
    {
        auto list = std::make_shared<TGlyphImageList>();
        // The first picture alone sets ImageSize. An empty list keeps the default size, because
        // first() needs at least one element.
        if (!images.isEmpty())
            list->ImageSize = images.first().size();
        for (const QPixmap& image : images)
            list->Images << image.toImage();
        if (bar_)
            bar_->SetImages(std::move(list));
    }
    void SetButtonProps(const std::vector<TGlyphButtonProp>& props) override
    {
        TZorGlyphButtonProps barProps;
        for (const TGlyphButtonProp& prop : props) {
            ZorControl::TNotifyEvent click;
            // An empty OnClick leaves the event empty, so the bar gets no handler that would call
            // nothing. Otherwise the handler holds its own copy of OnClick and does not depend on
            // props after this call.
            if (prop.OnClick)
                click = [onClick = prop.OnClick](QObject*) { onClick(); };
            barProps.push_back({prop.Hint, std::move(click)});
        }
        if (bar_)
            bar_->SetButtonProps(barProps);
    }
    void SetBackground(const QImage& picture) override
    {
        if (bar_)
            bar_->SetBackground(picture);
    }
    void SetColor(ZorControl::TColor color) override
    {
        if (bar_)
            bar_->SetColor(color);
    }
    void SetFrameColor(ZorControl::TColor color) override
    {
        if (bar_)
            bar_->SetFrameColor(color);
    }
    void AltMsgCentState(bool show) override
    {
        if (bar_)
            bar_->AltMsgCentState(show);
    }

private:
    QPointer<TZorGlyphBar> bar_;
};

}  // namespace

void FillStateBarHooks()
{
    // Taken by reference: filling a copy would leave the shared hooks empty.
    TStateBarHooks& hooks = StateBarHooks();
    hooks.MakeGlyphBar = [](QWidget* parent) { return std::make_unique<TStatusGlyphBar>(parent); };
    hooks.ShowLampInfo = [](const TLampInfoRequest& request) {
        ShowLampInfo({request.Caption, request.Title, request.Source, request.Date, QString(), request.FileName});
    };
    // The message centre takes the notices' seconds the dialog reads as it opens.
    hooks.ShowInfoSettings = [] { return ShowInfoOptions([](int) { ReloadMsgCenterTimeout(); }); };
}

}  // namespace StatusBarL2
