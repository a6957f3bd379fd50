#include "modulekeeper/ModuleKeeper.h"

#include "classlib/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/auxv.h>

#include <mutex>
#include <vector>

namespace modulekeeper {

namespace {

bool exportedByProgram(const void* routine)
{
    Dl_info routineFile{};
    Dl_info programFile{};
    const auto* programHeaders = reinterpret_cast<const void*>(getauxval(AT_PHDR));
    return routine && dladdr(routine, &routineFile) && dladdr(programHeaders, &programFile)
           && routineFile.dli_fbase == programFile.dli_fbase;
}

}  // namespace

struct ModuleKeeper::State {
    QStringList folders;
    mutable std::recursive_mutex mutex;
    std::vector<std::pair<QString, void*>> loaded;  // in loading order

    void* handleOf(const QString& package) const
    {
        for (const auto& [name, handle] : loaded) {
            if (name.compare(package, Qt::CaseInsensitive) == 0)
                return handle;
        }
        return nullptr;
    }

    QString fileOf(const QString& package) const
    {
        for (const QString& folder : folders) {
            for (const QString& file : {QStringLiteral("lib%1.so").arg(package), QStringLiteral("%1.so").arg(package)}) {
                // Package names are matched in any letter case, as on Windows.
                const QString path = classlib::localPath(QDir(folder).filePath(file));
                if (QFileInfo(path).isFile())
                    return path;
            }
        }
        return {};
    }
};

ModuleKeeper::ModuleKeeper(QStringList searchFolders) : state_(std::make_unique<State>())
{
    state_->folders = std::move(searchFolders);
}

ModuleKeeper::~ModuleKeeper()
{
    FreeAllModules();
}

QString ModuleKeeper::packageNameOf(const QString& name)
{
    QString base = QFileInfo(name.trimmed()).fileName();
    for (const QString& suffix : {QStringLiteral(".bpl"), QStringLiteral(".so"), QStringLiteral(".dll")}) {
        if (base.endsWith(suffix, Qt::CaseInsensitive))
            base.chop(suffix.size());
    }
    if (base.startsWith(QStringLiteral("lib")) && base.size() > 3)
        base.remove(0, 3);
    return base;
}

bool ModuleKeeper::LoadModule(const QString& packageName, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString package = packageNameOf(packageName);
    std::lock_guard lock(state_->mutex);
    if (state_->handleOf(package))
        return true;
    const QString file = state_->fileOf(package);
    if (file.isEmpty())
        return fail(QStringLiteral("Package %1 not found in %2").arg(package, state_->folders.join(u';')));
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(QString::fromLocal8Bit(dlerror()));
    state_->loaded.emplace_back(package, handle);
    return true;
}

bool ModuleKeeper::AdoptLinkedPackage(const QString& packageName, QString* error)
{
    const QString package = packageNameOf(packageName);
    std::lock_guard lock(state_->mutex);
    if (state_->handleOf(package))
        return true;
    // The global search finds the entry routine of whatever library exports one
    // when the program does not: only the program's own is the linked package's.
    void* program = dlopen(nullptr, RTLD_NOW);
    if (!exportedByProgram(dlsym(program, "GetPlugInEnter"))) {
        dlclose(program);
        if (error)
            *error = QStringLiteral("The program does not export the routines of package %1").arg(package);
        return false;
    }
    state_->loaded.emplace_back(package, program);
    return true;
}

void* ModuleKeeper::FindRoutine(const QString& packageName, const char* routineName) const
{
    std::lock_guard lock(state_->mutex);
    void* handle = state_->handleOf(packageNameOf(packageName));
    return handle ? dlsym(handle, routineName) : nullptr;
}

bool ModuleKeeper::IsLoaded(const QString& packageName) const
{
    std::lock_guard lock(state_->mutex);
    return state_->handleOf(packageNameOf(packageName)) != nullptr;
}

void ModuleKeeper::FreeAllModules()
{
    std::lock_guard lock(state_->mutex);
    while (!state_->loaded.empty()) {
        dlclose(state_->loaded.back().second);
        state_->loaded.pop_back();
    }
}

QStringList ModuleKeeper::searchFolders() const
{
    std::lock_guard lock(state_->mutex);
    return state_->folders;
}

void ModuleKeeper::setSearchFolders(const QStringList& folders)
{
    std::lock_guard lock(state_->mutex);
    state_->folders = folders;
}

ModuleKeeper& moduleKeeper()
{
    // Never destroyed: objects of libraries that unload after it (the package
    // list among them) still free their packages through it at exit.
    static auto* const keeper = new ModuleKeeper{QStringList()};
    return *keeper;
}

}  // namespace modulekeeper
