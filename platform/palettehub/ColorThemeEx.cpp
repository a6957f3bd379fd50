/*
 * Keeps the loaded colour and font sets in lists and answers theme requests by looking up an index
 * there. One colour index selects colours, images, skins and parameters alike, because a single
 * colour-set object implements all those interfaces. Later sets enter through the add methods,
 * which resolve the file, refuse a repeated name and append. One recursive lock guards the
 * changing state, so a public method may call another while holding it; the private index lookups
 * take no lock and rely on their caller.
 */
#include "palettehub/ColorThemeEx.h"

#include "palettehub/ColorTheme.h"
#include "palettehub/ZorFontSet.h"

#include "classlib/Paths.h"

#include <QFileInfo>


namespace palettehub {
namespace {

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(classlib::localPath(path)).isFile();
}

// Null for an index outside the list, which the callers replace with their empty set. The cast is
// reached only for an index of 0 or more.
template <class List>
auto itemAt(const List& list, int index) -> typename List::value_type
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

}  // namespace

QStringList ShippedColorSets()
{
    return {QStringLiteral("BlackColorSet.suc"), QStringLiteral("RedColorSet.suc"), QStringLiteral("BlueColorSet.suc")};
}

QStringList ShippedFontSets()
{
    return {QStringLiteral("DefaultFontSet.ini")};
}

TColorTheme::TColorTheme(QString appFolder)
    : FAppFolder(std::move(appFolder))
    , FEmptyColorSet(std::make_shared<TColorSet>())
    , FEmptyFontSet(std::make_shared<TFontSet>(QString()))
{
    // Loaded without checking that the file exists: a missing one gives an empty set, so index 0
    // is taken either way and the next added set gets index 1.
    InternalAddColorSet(FAppFolder + ShippedColorSets().front());
}

TColorTheme::~TColorTheme() = default;

void TColorTheme::InternalAddColorSet(const QString& filePath)
{
    auto colorSet = std::make_shared<TColorSet>(filePath, FAppFolder);
    const std::lock_guard lock(FLock);
    FColorSets.push_back(colorSet);
    // Cuts off what Clear left behind before the slot is filled: after three sets were cleared,
    // the first add shrinks this list from 3 to 1 and overwrites slot 0, so both lists again hold
    // the same set at the same index.
    FParamServices.resize(FColorSets.size());
    FParamServices.back() = colorSet;
}

QString TColorTheme::FoundFile(const QString& fileName) const
{
    if (isFile(FAppFolder + fileName))
        return FAppFolder + fileName;
    return isFile(fileName) ? fileName : QString();
}

bool TColorTheme::AddColorSet(const QString& fileName)
{
    // Held from the name check to the append, so two threads adding the same file cannot both
    // pass. InternalAddColorSet locks again, which needs the recursive mutex.
    const std::lock_guard lock(FLock);
    const QString found = FoundFile(fileName);
    const QString name = classlib::fileNameOf(fileName);
    if (found.isEmpty() || FColorSetNames.contains(name, Qt::CaseInsensitive))
        return false;
    // Recorded only once the file was found, so a failed add can be repeated later. The folder is
    // dropped: a/Red.suc and b/red.suc count as one name.
    FColorSetNames.append(name);
    InternalAddColorSet(found);
    return true;
}

bool TColorTheme::AddFontSet(const QString& fileName)
{
    const std::lock_guard lock(FLock);
    const QString found = FoundFile(fileName);
    const QString name = classlib::fileNameOf(fileName);
    if (found.isEmpty() || FFontSetNames.contains(name, Qt::CaseInsensitive))
        return false;
    FFontSetNames.append(name);
    FFontSets.push_back(std::make_shared<TFontSet>(classlib::localPath(found)));
    return true;
}

// The current indexes are kept, so the current colour set is the empty one until an add fills that
// position again. Sets already handed out live on through their shared pointers.
void TColorTheme::Clear()
{
    const std::lock_guard lock(FLock);
    FColorSets.clear();
    FColorSetNames.clear();
    FFontSetNames.clear();
}

// The caller holds FLock. The result is never null, so it can be used without a check.
std::shared_ptr<TColorSet> TColorTheme::ColorSetAt(int index) const
{
    const std::shared_ptr<TColorSet> colorSet = itemAt(FColorSets, index);
    return colorSet ? colorSet : FEmptyColorSet;
}

std::shared_ptr<IColorSet> TColorTheme::GetCurColorSet()
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(FCurColorIndex);
}

std::shared_ptr<IColorSet2> TColorTheme::GetCurColorSet2()
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(FCurColorIndex);
}

std::shared_ptr<IImageSet2> TColorTheme::GetCurImageSet()
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(FCurColorIndex);
}

std::shared_ptr<ISkinSet2> TColorTheme::GetCurSkinSet()
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(FCurColorIndex);
}

std::shared_ptr<IPlugInParamServices> TColorTheme::GetCurParamServices()
{
    const std::lock_guard lock(FLock);
    return GetParamServices(FCurColorIndex);
}

std::shared_ptr<IPlugInParamServices> TColorTheme::GetParamServices(int index)
{
    const std::lock_guard lock(FLock);
    const std::shared_ptr<IPlugInParamServices> services = itemAt(FParamServices, index);
    return services ? services : FEmptyColorSet;
}

int TColorTheme::GetColorSetCount()
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FColorSets.size());
}

std::shared_ptr<IColorSet2> TColorTheme::GetColorSet2(int index)
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(index);
}

std::shared_ptr<ISkinSet2> TColorTheme::GetSkinSet(int index)
{
    const std::lock_guard lock(FLock);
    return ColorSetAt(index);
}

int TColorTheme::GetFontSetCount()
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FFontSets.size());
}

std::shared_ptr<TFontSet> TColorTheme::FontSetAt(int index) const
{
    const std::shared_ptr<TFontSet> fontSet = itemAt(FFontSets, index);
    return fontSet ? fontSet : FEmptyFontSet;
}

std::shared_ptr<IFontSet> TColorTheme::GetFontSet(int index)
{
    const std::lock_guard lock(FLock);
    return FontSetAt(index);
}

QString TColorTheme::GetColorSetFileName(int index)
{
    const std::lock_guard lock(FLock);
    return classlib::fileNameOf(ColorSetAt(index)->FileName());
}

QString TColorTheme::GetFontSetFileName(int index)
{
    const std::lock_guard lock(FLock);
    return classlib::fileNameOf(FontSetAt(index)->FileName());
}

int TColorTheme::GetCurColorIndex()
{
    const std::lock_guard lock(FLock);
    return FCurColorIndex;
}

// The handler runs without the lock: it may keep the message loop running
// (a skin's download), during which readers on other threads go on.
void TColorTheme::SetCurColorIndex(int index)
{
    // Both values are copied through the locking getters, so a handler replaced meanwhile does not
    // affect this call. Choosing the current index again returns before the handler is asked.
    const int current = GetCurColorIndex();
    const TSkinChangedEvent beforeChange = GetOnSkinChanged();
    if (index == current || (beforeChange && !beforeChange(current, index)))
        return;
    const std::lock_guard lock(FLock);
    FCurColorIndex = index;
}

std::shared_ptr<IFontSet> TColorTheme::GetCurFontSet()
{
    const std::lock_guard lock(FLock);
    return GetFontSet(FCurFontIndex);
}

int TColorTheme::GetCurFontIndex()
{
    const std::lock_guard lock(FLock);
    return FCurFontIndex;
}

void TColorTheme::SetCurFontIndex(int index)
{
    const std::lock_guard lock(FLock);
    // Unlike the colour index, this one changes without asking the handler.
    FCurFontIndex = index;
}

TSkinChangedEvent TColorTheme::GetOnSkinChanged()
{
    const std::lock_guard lock(FLock);
    return FOnSkinChanged;
}

void TColorTheme::SetOnSkinChanged(TSkinChangedEvent handler)
{
    const std::lock_guard lock(FLock);
    FOnSkinChanged = std::move(handler);
}

}  // namespace palettehub
