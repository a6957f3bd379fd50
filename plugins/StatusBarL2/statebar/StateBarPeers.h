#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What the status-bar window asks of the package's other parts: the glyph
// bar with the message-centre and network buttons, the marquee detail
// window and the information settings. The package's entry fills the hooks
// before the window is made; a hook left empty does nothing (a window without
// glyph bar gives the strip the whole panel).
namespace StatusBarL2 {

// One button of the glyph bar: its hint and click.
struct TGlyphButtonProp {
    QString Hint;
    std::function<void()> OnClick;
};

// The glyph bar (TZorGlyphBar) as the status-bar window uses it.
class IStatusGlyphBar {
public:
    virtual ~IStatusGlyphBar() = default;
    // The bar, a child of the parent MakeGlyphBar was given, which frees it:
    // the bar may be gone before this object.
    virtual QWidget* Widget() = 0;
    virtual void SetImages(const QList<QPixmap>& images) = 0;
    virtual void SetButtonProps(const std::vector<TGlyphButtonProp>& props) = 0;
    virtual void SetBackground(const QImage& picture) = 0;
    virtual void SetColor(ZorControl::TColor color) = 0;
    virtual void SetFrameColor(ZorControl::TColor color) = 0;
    // The message-centre button's picture shown or blanked (its blinking).
    virtual void AltMsgCentState(bool show) = 0;
};

// What the marquee detail window (TfmLampInfo) shows of a clicked title, and
// the server file of its text (empty when the title names none that may be asked for).
struct TLampInfoRequest {
    QString Caption;
    QString Title;
    QString Source;
    QString Date;
    QString FileName;
};

struct TStateBarHooks {
    // buttons/: a TZorGlyphBar inside parent.
    std::function<std::unique_ptr<IStatusGlyphBar>(QWidget* parent)> MakeGlyphBar{};
    // info/: TfmLampInfo with the request's texts and file, modally.
    std::function<void(const TLampInfoRequest&)> ShowLampInfo{};
    // info/: TfmSBarInfoOpt::ShowX; true when the dialog closed with OK.
    std::function<bool()> ShowInfoSettings{};
};

// The hooks of the running package.
TStateBarHooks& StateBarHooks();

}  // namespace StatusBarL2
