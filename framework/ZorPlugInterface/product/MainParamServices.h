#pragma once

#include "ZorPlugInterface_export.h"

#include "palettehub/ParamServices.h"

namespace ZorPlugInterface {

// What the system parameter store adds to a parameter store: it offers the
// theme files it lists. Reached from ParamServices by a cast.
class ZORPLUGINTERFACE_EXPORT IMainPlugInParamServices {
public:
    virtual ~IMainPlugInParamServices() = default;
    virtual void LoadColorThemes() = 0;
    virtual void LoadFontThemes() = 0;
    virtual void loadPlugIns() = 0;
};

// The system parameter store. LoadColorThemes loads the colour and font sets
// that the memos "配色皮肤文件表" and "字体文件表" list (a store without the
// first memo: the shipped colour sets, in theme order) and offers each as a
// menu entry: through MenuServices when assigned, else in the menu template
// (blob "菜单模板"), beside the entry of the theme's settings address.
class ZORPLUGINTERFACE_EXPORT TMainParamServices : public palettehub::TParamServices, public IMainPlugInParamServices {
public:
    using palettehub::TParamServices::TParamServices;

    void LoadColorThemes() override;
    void LoadFontThemes() override;
    void loadPlugIns() override;

private:
    struct ThemeKind;
    void LoadThemes(const ThemeKind& kind);
    void AddThemeEntry(const ThemeKind& kind, const QString& themeName, const QString& fileName);
    void AddTemplateEntry(const ThemeKind& kind, const QString& themeName, const QString& fileName);
};

}  // namespace ZorPlugInterface
