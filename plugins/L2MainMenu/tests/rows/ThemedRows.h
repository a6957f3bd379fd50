/*
 * Puts a theme, a product number and a host in place around the rows of MenuRows for the length of
 * one test. The base class builds the panel first, so it exists before the theme is set and until
 * after it has been withdrawn.
 */
#pragma once

// The rows under a theme whose colours and pictures each key names, a product
// number, and a host that hands out its caption buttons (HostCaptionButtons).
#include "RowsFixture.h"

#include "palettehub/ParamServices.h"

#include <QTemporaryDir>

namespace rowsfixture {

class ThemedRows : public MenuRows {
protected:
    ThemedRows()
    {
        palettehub::ColorThemeServices.set(theme_);
        params_->SetParamValue(QStringLiteral("主系统"), QStringLiteral("产品号"), QStringLiteral("7"), false);
        host_->buttons = HostCaptionButtons();
    }
    ~ThemedRows() override { palettehub::ColorThemeServices.reset(); }

    static QColor pictureColor(const char* key) { return PictureSet::colorOf(QString::fromLatin1(key)); }
    TColor colour(const char* key) const { return TColor(theme_->colors->colors.value(QString::fromLatin1(key))); }

    std::shared_ptr<themefakes::FakeTheme> theme_ = RowsTheme();
    // The cast holds because RowsTheme puts a PictureSet into images. Both pointers share that one
    // object, so clearing pictures_->sizes takes the pictures out of theme_ as well.
    std::shared_ptr<PictureSet> pictures_ = std::static_pointer_cast<PictureSet>(theme_->images);
    // Declared before params_, whose file path lies in this folder; the folder is also removed
    // only after params_ has been released.
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> params_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("Product.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> assignedParams_{ZorPlugInterface::ParamServices, params_};
    std::shared_ptr<CaptionHost> host_ = std::make_shared<CaptionHost>();
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assignedHost_{ZorPlugInterface::PlugSystemInfo, host_};
};

}  // namespace rowsfixture
