/*
 * Keeps the settings of the file download roles in one constant table and applies them to
 * framework roles by name. A role can be made here or supplied by the caller; both ways go through
 * the same lookup and the same setters, so they end up configured alike. A separate function stops
 * the events of such a role.
 */
#include "QuoteStore/wire/detail/FileRoles.h"

#include <stdexcept>

namespace QuoteStore {

namespace {

struct TFileRoleSettings {
    const char* name;
    bool waitTips;
    int waitStartTime;  // ms
    int waitTimeOut;    // ms
    bool compress;
    bool stream;
    qpl::TLocalDirType localDirType;
    qpl::TCommType commType;
};

using enum qpl::TLocalDirType;
using enum qpl::TCommType;

// ldCurDir and ctInfoPub are the roles' defaults, for the settings left unset.
constexpr TFileRoleSettings FileRoleSettings[] = {
    {"HQFile_QG", false, 500, 20000, true, false, ldCustomDir, ctInfoPub},
    {"HQFile_Account", false, 500, 20000, true, true, ldCustomDir, ctInfoPub},
    {"ZX_Account", false, 500, 20000, true, true, ldCustomDir, ctInfoPub},
    {"ZX_DscMinKLine", false, 500, 20000, true, true, ldCurDir, ctInfoPub},
    {"ZX_DscReal", true, 0, 20000, true, true, ldCurDir, ctInfoPub},
    {"ZX_DscNow", false, 500, 20000, true, true, ldCurDir, ctInfoPub},
    {"ZX_DscKLine", false, 500, 20000, true, true, ldCurDir, ctInfoPub},
    {"ZX_RedGreenFore", false, 0, 0, true, false, ldCurDir, ctInfoPub},
    {"QPL_StockRelaFile", false, 0, 2000, true, true, ldCurDir, ctHQPub},
    {"QPL_HQ_HisRealFile", false, 0, 0, false, true, ldCurDir, ctHQPub},
    {"QPL_HQ_AhHisRealFile", false, 0, 0, false, true, ldCurDir, ctHQPub},
    {"QPL_HQ_SortFile", false, 500, 20000, true, true, ldCurDir, ctHQPub},
    {"QPL_HQ_AccountEPSFile", false, 500, 20000, true, true, ldCurDir, ctInfoPub},
    {"QPL_HQ_AccountOne", false, 500, 20000, true, true, ldCurDir, ctHQPub},
};

// Searches the table from the start for an exact, case-sensitive match. The returned reference
// points into constant static data, so it stays valid.
const TFileRoleSettings& SettingsOf(const QString& name)
{
    for (const TFileRoleSettings& settings : FileRoleSettings)
        if (name == QLatin1StringView(settings.name))
            return settings;
    throw std::out_of_range("no file role " + name.toStdString());
}

}  // namespace

void ApplyFileRoleSettings(qpl::TQPLAsynDownFileRole& role, const QString& name)
{
    // The lookup comes before the first setter, so an unknown name throws and leaves the caller's
    // role as it was.
    const TFileRoleSettings& settings = SettingsOf(name);
    role.SetComponentName(name);
    role.SetDownFailTips(false);
    role.SetDefaultPath(QStringLiteral("\\"));
    role.SetDownWaitTips(settings.waitTips);
    role.SetDownWaitStartTime(settings.waitStartTime);
    role.SetDownWaitTimeOut(settings.waitTimeOut);
    role.SetIsCompress(settings.compress);
    role.SetIsStream(settings.stream);
    role.SetLocalDirType(settings.localDirType);
    role.SetCommType(settings.commType);
}

std::unique_ptr<qpl::TQPLAsynDownFileRole> MakeFileRole(const QString& name)
{
    // The result is dropped; the call is there to throw before a role is constructed. The settings
    // are looked up again when they are applied.
    SettingsOf(name);  // an unknown name makes no role
    auto role = std::make_unique<qpl::TQPLAsynDownFileRole>();
    ApplyFileRoleSettings(*role, name);
    return role;
}

namespace {

// Reaches the role's protected StopEvents for roles of any class, also those
// an area holds by value.
struct TFileRoleStopper : qpl::TQPLAsynDownFileRole {
    // Naming the member through the derived struct satisfies the access check for a protected
    // member, while the pointer's type belongs to the base class that declares it. It can
    // therefore be applied to a plain role without a cast. The struct must not declare a
    // StopEvents of its own, or the pointer would no longer fit the role.
    static void Stop(qpl::TQPLAsynDownFileRole& role) { (role.*&TFileRoleStopper::StopEvents)(); }
};

}  // namespace

// Takes the role by reference and leaves ownership with the caller, who still has to destroy it.
void StopFileRoleEvents(qpl::TQPLAsynDownFileRole& role)
{
    TFileRoleStopper::Stop(role);
}

}  // namespace QuoteStore
