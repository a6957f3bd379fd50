/*
 * Keeps the system and user parameter sets in memory and moves them to and from the database and
 * the parameter file. One mutex guards both sets: methods copy data in or out while holding it,
 * and do database and file work outside it, so readers are not held up by slow storage. Callers
 * get copies, never references into the sets. The mutex is not recursive, so a method that holds
 * it must use the unlocked helpers LookUp and FoundEntry rather than another locking method.
 */
#include "GraphKit/techparam/TechParam.h"

#include "GraphKit/techparam/detail/TechParamFile.h"
#include "GraphKit/techparam/detail/TechParamTables.h"
#include "GraphKit/techparam/detail/TechParamText.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "classlib/SafeFile.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace GraphKit {

std::int32_t GDDEXYZStep = 0;

namespace {

using detail::TTechParamMark;

// Entries 0 to 4 are the price average groups, entry 5 "VOLMA".
constexpr std::size_t FirstListedEntry = 5;
// GetNextTech and GetPrevTech wrap at this entry, so stepping through the indicators does not lead
// back to "VOLMA" or the price averages.
constexpr std::size_t FirstCycledEntry = 6;

// The entry's texts cut to the lengths the records hold.
TTechParamData Clipped(TTechParamData entry)
{
    for (TTechParamValueItem& item : entry.ValueItems)
        item.Title = detail::ClippedTitle(item.Title);
    for (TTechParamShowLabel& label : entry.ShowLabels)
        label = {detail::ClippedTitle(label.Title), detail::ClippedShowAttr(label.ShowAttr)};
    return entry;
}

TTechParamSet CopyParamSet(const TTechParamSet& source)
{
    TTechParamSet copy;
    copy.reserve(source.size());
    std::ranges::transform(source, std::back_inserter(copy), Clipped);
    return copy;
}

// Takes no lock itself; the callers hold Lock while it searches and copies.
TTechParamData FoundEntry(const QString& name, const TTechParamSet& set)
{
    const int index = TTechParam::LookUp(name, set);
    if (index < 0)
        return {};
    TTechParamData entry = set[static_cast<std::size_t>(index)];
    entry.TechName = name;
    return entry;
}

QString ConfigFilePath(const QString& fileName)
{
    // Without the path service the result is an empty string, which SaveParamSet takes as a
    // failure.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkConfigPath() + fileName : QString();
}

// Lets the constructor reject a null database before the first load dereferences it.
ZorPlugInterface::IZORDatabaseProc& Required(ZorPlugInterface::IZORDatabaseProc* database)
{
    if (!database)
        throw ZorPlugInterface::EDatabaseProcError("no user database for the indicator parameters");
    return *database;
}

}  // namespace

// Members are initialised in the order of their declaration, so database_ is set before the two
// loads use it. The null check in the first load covers the second one as well.
TTechParam::TTechParam(std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database)
    : database_(std::move(database)),
      SystemSet(detail::LoadParamSet(Required(database_.get()), TTechParamMark::System)),
      UserSet(detail::LoadParamSet(*database_, TTechParamMark::User))
{
}

void TTechParam::Reload()
{
    // Both sets are loaded into locals before the lock is taken. If either load throws, neither
    // live set has changed, and the swap under the lock lets no reader see a new system set beside
    // an old user set.
    TTechParamSet system = detail::LoadParamSet(*database_, TTechParamMark::System);
    TTechParamSet user = detail::LoadParamSet(*database_, TTechParamMark::User);
    const std::scoped_lock lock(Lock);
    SystemSet = std::move(system);
    UserSet = std::move(user);
}

int TTechParam::LookUp(const QString& name, const TTechParamSet& set)
{
    const auto found = std::ranges::find(set, name, &TTechParamData::TechName);
    return found == set.end() ? -1 : static_cast<int>(found - set.begin());
}

TTechParamData TTechParam::GetParamData(const QString& name) const
{
    const std::scoped_lock lock(Lock);
    return FoundEntry(name, UserSet);
}

void TTechParam::SetParamData(const QString& name, const TTechParamData& data)
{
    const TTechParamData clipped = Clipped(data);
    const std::scoped_lock lock(Lock);
    const int index = LookUp(name, UserSet);
    if (index < 0)
        return;
    TTechParamData& entry = UserSet[static_cast<std::size_t>(index)];
    entry.ValueItems = clipped.ValueItems;
    entry.ShowLabels = clipped.ShowLabels;
    entry.CoorAttr = clipped.CoorAttr;
}

TTechParamData TTechParam::GetDefaultParamData(const QString& name) const
{
    const std::scoped_lock lock(Lock);
    return FoundEntry(name, SystemSet);
}

QStringList TTechParam::GetParamList() const
{
    const std::scoped_lock lock(Lock);
    QStringList names;
    for (const TTechParamData& entry : UserSet)
        names.append(entry.TechName);
    return names;
}

QStringList TTechParam::GetTechList() const
{
    // GetParamList takes the lock itself, so none is taken here. A set of five entries or fewer
    // gives an empty list.
    return GetParamList().mid(FirstListedEntry);
}

QStringList TTechParam::GetTechFullNameList() const
{
    const std::scoped_lock lock(Lock);
    QStringList names;
    for (std::size_t i = FirstListedEntry; i < UserSet.size(); ++i)
        names.append(detail::DisplayFullName(UserSet[i].FullName));
    return names;
}

QString TTechParam::GetNextTech(const QString& name) const
{
    const std::scoped_lock lock(Lock);
    if (UserSet.empty())
        return {};
    // With ten entries, index 9 is the last and leads to 6, while index 3 leads to 4. An unknown
    // name leads to entry 0. In a set too short to have an entry 6, min() keeps the step on the
    // last entry instead of reading past the end.
    const int index = LookUp(name, UserSet);
    const std::size_t last = UserSet.size() - 1;
    std::size_t next = 0;
    if (index >= 0)
        next = static_cast<std::size_t>(index) == last ? std::min(FirstCycledEntry, last)
                                                        : static_cast<std::size_t>(index) + 1;
    return UserSet[next].TechName;
}

QString TTechParam::GetPrevTech(const QString& name) const
{
    const std::scoped_lock lock(Lock);
    if (UserSet.empty())
        return {};
    const int index = LookUp(name, UserSet);
    // An unknown name (-1), entry 0 and the first indicator (6) all go to the last entry; others
    // step back by one, so 5 leads to 4.
    const bool wraps = index <= 0 || static_cast<std::size_t>(index) == FirstCycledEntry;
    return UserSet[wraps ? UserSet.size() - 1 : static_cast<std::size_t>(index) - 1].TechName;
}

void TTechParam::SaveParamSetToDB(int which)
{
    TTechParamSet rows;
    {
        const std::scoped_lock lock(Lock);
        // Copied under the lock and written after its release, so the rows saved are one
        // consistent state even if the set changes meanwhile.
        rows = which == 1 ? UserSet : SystemSet;
    }
    detail::SaveUserRows(*database_, rows);
}

void TTechParam::CheckIfExist()
{
    // Only the database rows are written; the user set in memory stays as it is.
    if (!detail::HasUserRows(*database_))
        SaveParamSetToDB(0);
}

void TTechParam::BackupParamSet(TTechParamSet& set) const
{
    set = GetParamSet();
}

TTechParamSet TTechParam::GetParamSet() const
{
    const std::scoped_lock lock(Lock);
    return CopyParamSet(UserSet);
}

void TTechParam::RestoreParamSet(const TTechParamSet& set)
{
    // The copy, with its texts clipped, is made before locking, so only the move happens under the
    // lock.
    TTechParamSet copy = CopyParamSet(set);
    const std::scoped_lock lock(Lock);
    UserSet = std::move(copy);
}

bool TTechParam::SaveParamSet() const
{
    QByteArray bytes;
    {
        const std::scoped_lock lock(Lock);
        // The bytes are complete before the lock is released, so the file write needs no access to
        // the set.
        bytes = detail::TechParamFileBytes(UserSet);
    }
    const QString path = ConfigFilePath(QStringLiteral("DifinePara.dat"));
    return !path.isEmpty() && classlib::saveFileSafely(path, bytes);
}

QString TTechParam::GetDefaultTechParamFileName()
{
    return ConfigFilePath(QStringLiteral("DefPara.dat"));
}

TTechParam& CreateTechParam()
{
    // A static local is initialised once even when several threads call at the same time. If the
    // constructor throws, the next call tries again.
    static TTechParam store(ZorPlugInterface::UserDataServices.get());
    return store;
}

TTechParam& CreateTechParam2()
{
    return CreateTechParam();
}

}  // namespace GraphKit
