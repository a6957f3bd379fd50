#include "host/CaptionButtons.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "palettehub/ColorThemeInterface.h"

#include <stdexcept>

namespace host {
namespace {

using ZorPlugInterface::TCaptionButtonDef;

// The theme draws every caption button as four frames of 28 x 20.
constexpr int FrameCount = 4;
constexpr int ButtonWidth = 28;
constexpr int RightMargin = 2;
constexpr int ButtonTop = 5;

struct CaptionButton {
    const char* picture;
    int kind;
    int place;  // counted from the right end, 0 at the end
};

constexpr CaptionButton Buttons[] = {
    {"CaptionBtnClose", TCaptionButtonDef::kClose, 0},
    {"CaptionBtnMaximise", TCaptionButtonDef::kMaximizeRestore, 1},
    {"CaptionBtnMinimise", TCaptionButtonDef::kMinimize, 2},
    {"CaptionBtnRestore", TCaptionButtonDef::kMaximizeRestore, 1},
};

QImage stripOf(palettehub::IImageSet2* images, const QString& name)
{
    QImage strip;
    if (!images)
        return strip;
    try {
        images->AssignImage(name, strip);
    } catch (const std::runtime_error& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("The caption button %1 has no picture: %2")
                                         .arg(name, QString::fromUtf8(error.what())));
    }
    return strip;
}

}  // namespace

std::vector<TCaptionButtonDef> CaptionButtonsOf(palettehub::IImageSet2* images)
{
    std::vector<TCaptionButtonDef> definitions;
    for (const CaptionButton& button : Buttons) {
        // Anchored at the right, x reaches from the button's left edge to the caption's right end.
        definitions.push_back({stripOf(images, QLatin1String(button.picture)), FrameCount, button.kind,
                               TCaptionButtonDef::fromRight, RightMargin + (button.place + 1) * ButtonWidth,
                               ButtonTop});
    }
    return definitions;
}

}  // namespace host
