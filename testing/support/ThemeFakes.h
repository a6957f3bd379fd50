/*
 * Keeps a whole theme in memory: a test fills the public maps, and the code under test reads them
 * through the palettehub interfaces. Each getter for the current colour or image set returns the
 * same shared object, so a map changed later shows in the next lookup through a pointer already
 * handed out. Font sets, skin sets, parameter services and numbered colour sets are absent: their
 * getters return null and their counts zero.
 */
#pragma once

// A theme service whose colours and pictures the test names.
#include "palettehub/ColorThemeInterface.h"

#include <QColor>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QStringList>

#include <memory>
#include <utility>

namespace themefakes {

class FakeColorSet : public palettehub::IColorSet {
public:
    // A name the test left out gives MissingColor, and the lookup adds nothing to the map.
    palettehub::TColor GetColor(const QString& name) override { return colors.value(name, palettehub::MissingColor); }

    QMap<QString, palettehub::TColor> colors;
};

// Shows a plain picture of its size for each name it has.
class FakeImageSet : public palettehub::IImageSet2 {
public:
    bool SaveImageToStream(const QString&, QIODevice&) override { return false; }
    void LoadImage(const QString& name, QLabel& image) override
    {
        // Recorded before the size check, so a request for an unknown picture is seen too; repeats
        // stay, in call order.
        requested << name;
        // An unknown name leaves the label untouched, with whatever picture it already had.
        if (!sizes.contains(name))
            return;
        QPixmap picture(sizes.value(name));
        picture.fill(pictureColor);
        image.setPixmap(picture);
    }
    // Goes through LoadImage, so these requests land in requested as well.
    void SetImageGraphic(const QString& name, QLabel& image) override { LoadImage(name, image); }
    void AssignImage(const QString&, QImage&) override {}
    void AddToImageList(const QString&, QList<QPixmap>&, QSize) override {}
    QString GetImageDir() override { return {}; }

    QMap<QString, QSize> sizes;
    QColor pictureColor = Qt::red;
    QStringList requested;
};

class FakeTheme : public palettehub::IColorThemeServices {
public:
    void Clear() override {}
    std::shared_ptr<palettehub::IColorSet> GetCurColorSet() override { return colors; }
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return nullptr; }
    std::shared_ptr<palettehub::IImageSet2> GetCurImageSet() override { return images; }
    std::shared_ptr<palettehub::ISkinSet2> GetCurSkinSet() override { return nullptr; }
    std::shared_ptr<palettehub::IPlugInParamServices> GetCurParamServices() override { return nullptr; }
    std::shared_ptr<palettehub::IPlugInParamServices> GetParamServices(int) override { return nullptr; }
    int GetColorSetCount() override { return 0; }
    std::shared_ptr<palettehub::IColorSet2> GetColorSet2(int) override { return nullptr; }
    std::shared_ptr<palettehub::ISkinSet2> GetSkinSet(int) override { return nullptr; }
    int GetFontSetCount() override { return 0; }
    std::shared_ptr<palettehub::IFontSet> GetFontSet(int) override { return nullptr; }
    int GetCurColorIndex() override { return colorIndex; }
    // Asks the before-change handler as the theme service does.
    void SetCurColorIndex(int index) override
    {
        // The handler runs while colorIndex still holds the old value, and returning false refuses
        // the change. From 0, a call with 0 asks nobody; a call with 2 asks onSkinChanged(0, 2)
        // and stores 2 only on true.
        if (index != colorIndex && (!onSkinChanged || onSkinChanged(colorIndex, index)))
            colorIndex = index;
    }
    std::shared_ptr<palettehub::IFontSet> GetCurFontSet() override { return nullptr; }
    int GetCurFontIndex() override { return 0; }
    void SetCurFontIndex(int) override {}
    bool AddColorSet(const QString&) override { return false; }
    bool AddFontSet(const QString&) override { return false; }
    palettehub::TSkinChangedEvent GetOnSkinChanged() override { return onSkinChanged; }
    void SetOnSkinChanged(palettehub::TSkinChangedEvent handler) override { onSkinChanged = std::move(handler); }

    int colorIndex = 0;
    palettehub::TSkinChangedEvent onSkinChanged;
    std::shared_ptr<FakeColorSet> colors = std::make_shared<FakeColorSet>();
    std::shared_ptr<FakeImageSet> images = std::make_shared<FakeImageSet>();
};

}  // namespace themefakes
