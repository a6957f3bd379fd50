/*
 * Looks up colours and pictures by key in the theme service present at the moment of the call.
 * Nothing is cached here, so a caller that keeps a result keeps the old theme's value until it
 * asks again.
 */
#include "StatusBarL2/messages/MsgCentTheme.h"

#include "ZorPlugInterface/contract/Guard.h"

namespace StatusBarL2 {

palettehub::TColor MsgCentThemeColor(const QString& key)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    return colors ? colors->GetColor(key) : palettehub::MissingColor;
}

QColor MsgCentColor(const QString& key)
{
    return palettehub::toQColor(MsgCentThemeColor(key));
}

QImage MsgCentPicture(const QString& key)
{
    QImage picture;
    const auto theme = palettehub::ColorThemeServices.get();
    // Both the service and its image set may be absent; either way the caller gets a null QImage
    // and must test isNull() before drawing.
    const auto images = theme ? theme->GetCurImageSet() : nullptr;
    if (!images)
        return picture;
    // A picture file that does not decode is reported and leaves the picture empty.
    ZorPlugInterface::RunGuarded(QStringLiteral("StatusBarL2"), QStringLiteral("wnMsgCentList"),
                                 QStringLiteral("ReadColor"), [&] { images->AssignImage(key, picture); });
    return picture;
}

}  // namespace StatusBarL2
