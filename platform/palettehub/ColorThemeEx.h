#pragma once

#include "palettehub_export.h"

#include "palettehub/ColorThemeInterface.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace palettehub {

class TColorSet;
class TFontSet;

// The shipped colour sets in theme order: "股市经典", "夏日激情" and "金秋清凉",
// the three installable skins at theme indexes 0, 1 and 2.
PALETTEHUB_EXPORT QStringList ShippedColorSets();
// The shipped font sets in theme order.
PALETTEHUB_EXPORT QStringList ShippedFontSets();

// The loaded colour sets and font sets with the index of the current one.
// A new theme holds the first shipped set at index 0; later sets are added by
// file name, each name once. Indexes are stored unchecked; a getter whose
// index lies outside its list answers an empty set.
class PALETTEHUB_EXPORT TColorTheme : public IColorThemeServices {
public:
    // appFolder holds the set files and ends with '/'.
    explicit TColorTheme(QString appFolder = ThemeFolder());
    ~TColorTheme() override;
    TColorTheme(const TColorTheme&) = delete;
    TColorTheme& operator=(const TColorTheme&) = delete;

    // Forgets the colour sets and the recorded names; the font sets stay.
    void Clear() override;
    std::shared_ptr<IColorSet> GetCurColorSet() override;
    std::shared_ptr<IColorSet2> GetCurColorSet2() override;
    std::shared_ptr<IImageSet2> GetCurImageSet() override;
    std::shared_ptr<ISkinSet2> GetCurSkinSet() override;
    std::shared_ptr<IPlugInParamServices> GetCurParamServices() override;
    std::shared_ptr<IPlugInParamServices> GetParamServices(int index) override;
    int GetColorSetCount() override;
    std::shared_ptr<IColorSet2> GetColorSet2(int index) override;
    std::shared_ptr<ISkinSet2> GetSkinSet(int index) override;
    int GetFontSetCount() override;
    std::shared_ptr<IFontSet> GetFontSet(int index) override;
    QString GetColorSetFileName(int index) override;
    QString GetFontSetFileName(int index) override;
    int GetCurColorIndex() override;
    void SetCurColorIndex(int index) override;
    std::shared_ptr<IFontSet> GetCurFontSet() override;
    int GetCurFontIndex() override;
    void SetCurFontIndex(int index) override;
    // False for a file found neither as passed nor in the application folder,
    // and for a file name (without folder, any letter case) added before.
    bool AddColorSet(const QString& fileName) override;
    bool AddFontSet(const QString& fileName) override;
    TSkinChangedEvent GetOnSkinChanged() override;
    void SetOnSkinChanged(TSkinChangedEvent handler) override;

private:
    std::shared_ptr<TColorSet> ColorSetAt(int index) const;
    std::shared_ptr<TFontSet> FontSetAt(int index) const;
    void InternalAddColorSet(const QString& filePath);
    // The file as found: in the application folder, else as passed; empty when nowhere.
    QString FoundFile(const QString& fileName) const;

    const QString FAppFolder;
    std::vector<std::shared_ptr<TColorSet>> FColorSets;
    std::vector<std::shared_ptr<TFontSet>> FFontSets;
    // Runs beside FColorSets, but Clear leaves it to the next add to cut back.
    std::vector<std::shared_ptr<IPlugInParamServices>> FParamServices;
    int FCurColorIndex = 0;
    int FCurFontIndex = 0;
    QStringList FColorSetNames;
    QStringList FFontSetNames;
    std::recursive_mutex FLock;
    TSkinChangedEvent FOnSkinChanged;
    const std::shared_ptr<TColorSet> FEmptyColorSet;
    const std::shared_ptr<TFontSet> FEmptyFontSet;
};

}  // namespace palettehub
