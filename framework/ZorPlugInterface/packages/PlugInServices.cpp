/*
 * Loads the packages named in three plug-in lists and calls the enter and exit routines they
 * export. List text, taken from the parameter store or a file, becomes the entries of a
 * TPlugInPackages; an entry goes from listed to loaded to entered, or is marked with an error and
 * then skipped. A list can be worked through in one go, entry by entry, or by a loader thread that
 * loads in the background and hands the entering to the main thread. Callers run LoadLibExit
 * before a list is destroyed, since destruction frees the modules without calling exit routines.
 */
#include "ZorPlugInterface/packages/PlugInServices.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/detail/ParamSections.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ZorShare100/Folders.h"
#include "classlib/Application.h"
#include "classlib/RegularFile.h"
#include "classlib/StringList.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <optional>

namespace ZorPlugInterface {
namespace {

using namespace std::chrono_literals;

struct ListItem {
    QString name;
    // Non-zero makes LoadOnePlugIn and LoadOneLibEnter, and so the loader thread, pass over the
    // package; the other loading and entering methods do not look at it.
    int flag = 0;
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "Name" or "Name=flag"; blank items are dropped and the first of equal names counts.
std::vector<ListItem> parseListText(const QString& commaText)
{
    std::vector<ListItem> items;
    for (const QString& item : classlib::fromCommaText(commaText)) {
        // Without "=" the index is -1, and left(-1) returns the whole item.
        // "Chart,Trade=1,chart=2,Help=x" thus yields Chart 0, Trade 1 and Help 0.
        const qsizetype equals = item.indexOf(u'=');
        const QString name = item.left(equals).trimmed();
        const bool known = std::ranges::any_of(items, [&](const ListItem& seen) { return sameName(seen.name, name); });
        if (name.isEmpty() || known)
            continue;
        // A flag that is no number counts as 0.
        const int flag = equals < 0 ? 0 : item.mid(equals + 1).trimmed().toInt();
        items.push_back({name, flag});
    }
    return items;
}

// A list file holds one item per line.
QString listFileText(const QString& fileName)
{
    // The list files lie beside the host program, or in the data folder.
    const std::optional<QString> path = ZorShare100::FindProgramFile(fileName);
    if (!path)
        return {};
    QFile file(*path);
    if (!classlib::openRegularFile(file))
        return {};
    QTextStream stream(&file);
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    // Joined to comma text so that parseListText reads a file and a stored memo the same way.
    return classlib::commaText(lines);
}

// The list held in the parameter store, or else in the list file.
QString memoOrFileText(const QString& memoName, const QString& fileName)
{
    const auto params = ParamServices.get();
    const QString memo = params ? params->ReadMemoParamValue(mainSection(), memoName).trimmed() : QString();
    // A memo that is blank after trimming counts as absent and brings the file into use.
    return memo.isEmpty() ? listFileText(fileName) : memo;
}

QString sysListText()
{
    return memoOrFileText(QStringLiteral("系统插件表"), QStringLiteral("SysPlugIn.ini"));
}

QString initListText()
{
    return memoOrFileText(QStringLiteral("Init插件表"), QStringLiteral("InitPlugIn.ini"));
}

QString plugInListText()
{
    return listFileText(QStringLiteral("PlugIn.ini"));
}

// A refresh prefers the stored memo, whereas the first build reads the file alone, so the two can
// name different packages.
QString refreshedPlugInListText()
{
    return memoOrFileText(QStringLiteral("插件表"), QStringLiteral("PlugIn.ini"));
}

bool exitRequested()
{
    const auto systemInfo = PlugSystemInfo.get();
    // Without the service the answer is no; LoadPlugIn and LoadLibEnter are stricter and pass over
    // packages while it is missing.
    return systemInfo && systemInfo->GetIsExit();
}

void setCurrentPlugIn(const QString& name)
{
    if (const auto systemInfo = PlugSystemInfo.get())
        systemInfo->SetCurPlugInName(name);
}

void stepStartup(bool step)
{
    if (!step)
        return;
    if (const auto startup = Startup.get())
        startup->StepProgress();
}

// Loading texts appear on the login frame of a test installation only.
void showLoadText(const QString& text)
{
    const TZorAppSrv* appSrv = FZorAppSrv().get();
    if (!appSrv || !appSrv->IsTestApp())
        return;
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->DisplayLabel(text);
}

TPlugInRoutine findRoutine(const QString& package, const char* routine)
{
    // The cast checks nothing: the exported routine must really have the TPlugInRoutine signature.
    // Callers take null to mean that the package has no such routine.
    return reinterpret_cast<TPlugInRoutine>(modulekeeper::moduleKeeper().FindRoutine(package, routine));
}

// The loader thread's errors are reported, never passed on.
template <typename Body>
void runGuarded(const QString& routine, Body&& body)
{
    // An exception leaving a std::thread function would end the whole process.
    RunGuarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("PlugInServicesUnit"), routine,
               std::forward<Body>(body));
}

std::unique_ptr<TPlugInPackages> sysPlugInPackages;
std::unique_ptr<TPlugInPackages> initPlugInPackages;
std::unique_ptr<TPlugInPackages> plugInPackages;
// Works on plugInPackages, so it must go first; being declared after the lists, it is also
// destroyed before them at static destruction.
std::unique_ptr<TLoadInPackages> loadInPackages;
TLoaderPauses loadInPauses;

TPlugInPackages* listOf(std::unique_ptr<TPlugInPackages>& list, QString (*source)())
{
    // The text is read on the first request; later ones return the same object, so the pointer
    // stays valid across refreshes until FreePlugInPackages. Nothing locks here, so two threads
    // must not make the first request together.
    if (!list)
        list = std::make_unique<TPlugInPackages>(source());
    return list.get();
}

void refresh(const std::unique_ptr<TPlugInPackages>& list, QString (*source)())
{
    if (list)
        list->RefreshPlugInLib(source());
}

}  // namespace

// An entry marked here is skipped by every later load or enter; a refresh that still lists the
// name keeps the mark.
void TPlugInLibObj::SetError(const QString& text)
{
    isError_ = true;
    errorText_ = text;
}

TPlugInPackages::TPlugInPackages(const QString& commaText)
{
    appendNew(commaText);
}

TPlugInPackages::~TPlugInPackages()
{
    FreePlugIn();
    ClearBplList();
}

// A name already listed keeps its entry, with its old flag and its loaded, entered or error state.
void TPlugInPackages::appendNew(const QString& commaText)
{
    for (ListItem& item : parseListText(commaText)) {
        if (indexOf(item.name) < 0)
            entries_.push_back({std::move(item.name), TPlugInLibObj(item.flag)});
    }
}

// Drops entries no longer named and appends new ones at the end: A, B refreshed with "C,B" becomes
// B, C, with B's state kept. Dropped packages are not unloaded, and enterOrder_ still holds those
// entered, so LoadLibExit reaches them.
void TPlugInPackages::RefreshPlugInLib(const QString& commaText)
{
    std::lock_guard lock(mutex_);
    const std::vector<ListItem> items = parseListText(commaText);
    std::erase_if(entries_, [&](const Entry& entry) {
        return std::ranges::none_of(items, [&](const ListItem& item) { return sameName(item.name, entry.name); });
    });
    appendNew(commaText);
    // Lets LoadPlugIn and LoadLibEnter run again for the new entries; those already done are
    // skipped by their own state.
    entered_ = false;
}

int TPlugInPackages::indexOf(const QString& name) const
{
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return sameName(entry.name, name); });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

// The pointer leads into entries_ and may dangle after a refresh, so look the name up again after
// running package code.
TPlugInPackages::Entry* TPlugInPackages::find(const QString& name)
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &entries_[static_cast<size_t>(index)];
}

bool TPlugInPackages::isInside(int index) const
{
    // LibCount takes the lock its callers may already hold, so mutex_ has to be re-entrant.
    return index >= 0 && index < LibCount();
}

int TPlugInPackages::LibCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

QString TPlugInPackages::LibName(int index) const
{
    std::lock_guard lock(mutex_);
    return entries_.at(static_cast<size_t>(index)).name;
}

TPlugInLibObj TPlugInPackages::LibObj(int index) const
{
    std::lock_guard lock(mutex_);
    // Returns a copy, so changing it leaves the list as it is; an index out of range throws
    // std::out_of_range.
    return entries_.at(static_cast<size_t>(index)).lib;
}

void TPlugInPackages::First()
{
    std::lock_guard lock(mutex_);
    cursor_ = 0;
}

void TPlugInPackages::Next()
{
    std::lock_guard lock(mutex_);
    // The cursor may run past the end, where Eof stays true and LoadLibEnterOne does nothing,
    // until First resets it.
    ++cursor_;
}

bool TPlugInPackages::Eof() const
{
    std::lock_guard lock(mutex_);
    return cursor_ >= LibCount();
}

void TPlugInPackages::fail(const QString& name, const QString& routine, const QString& message)
{
    ReportGuardedError(QStringLiteral("ZorPlugInterface"), QStringLiteral("PlugInServicesUnit"),
                       name + u'.' + routine, message);
    // The entry may be gone if the package's code refreshed the list. A throwing load of Chart is
    // reported as "Chart.LoadModule" and stored as "LoadModule: " plus the message.
    if (Entry* entry = find(name))
        entry->lib.SetError(routine + QStringLiteral(": ") + message);
}

// Turns whatever a package throws into an error mark and false, so that one failing package does
// not stop the work on the others.
template <typename Call>
bool TPlugInPackages::callPackage(const QString& name, const char* routine, Call&& call)
{
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const std::exception& error) {
        fail(name, QString::fromLatin1(routine), QString::fromUtf8(error.what()));
    } catch (...) {
        fail(name, QString::fromLatin1(routine), QStringLiteral("发生未知错误!"));
    }
    return false;
}

// The name is taken by value: code run by the load may refresh the list and destroy the entry the
// caller's name came from.
void TPlugInPackages::loadEntry(QString name)
{
    showLoadText(QStringLiteral("Begin加载Bpl: ") + name);
    // Stays false both on an exception and on a plain refusal, but only the exception marks an
    // error; after a refusal the package can be tried again.
    bool loaded = false;
    callPackage(name, "LoadModule", [&] { loaded = modulekeeper::moduleKeeper().LoadModule(name); });
    // A package the module manager cannot find stays unloaded.
    if (!loaded)
        return;
    if (Entry* entry = find(name))
        entry->lib.SetIsLoaded(true);
    showLoadText(QStringLiteral("End加载Bpl: ") + name);
}

void TPlugInPackages::callEnter(const QString& name, TPlugInRoutine enter)
{
    showLoadText(QStringLiteral("Begin初始化Bpl: ") + name);
    // A package whose enter routine failed half-way still exits, so that it
    // can take back what it registered.
    enterOrder_.append(name);
    if (!callPackage(name, GetPlugInEnterRoutine, enter))
        return;
    if (Entry* entry = find(name))
        entry->lib.SetIsEnter(true);
    showLoadText(QStringLiteral("End初始化Bpl: ") + name);
}

// A package without an enter routine is neither entered nor marked, and LoadLibExit will not call
// its exit routine.
void TPlugInPackages::enterEntry(QString name)
{
    if (const TPlugInRoutine enter = findRoutine(name, GetPlugInEnterRoutine)) {
        setCurrentPlugIn(name);
        callEnter(name, enter);
    }
}

// Loads every entry whatever its flag, but enters none. It does not set entered_, which is left to
// LoadLibEnter.
void TPlugInPackages::LoadPlugIn(const TOnProgressChangeEvent& onProgress, bool step)
{
    std::lock_guard lock(mutex_);
    if (entered_)
        return;
    const int count = LibCount();
    for (int i = 0; i < count; ++i) {
        // Loading fills the first tenth of the bar: with 4 packages the integer division gives 2,
        // 5, 7 and 10 of 100. An empty list never reaches the division.
        if (onProgress)
            onProgress(QStringLiteral("正在加载系统文件"), 100, (i + 1) * 10 / count);
        stepStartup(step);
        const auto systemInfo = PlugSystemInfo.get();
        // Checked anew on each turn, since the progress callback or a loaded package may have
        // shortened the list or begun the exit.
        if (!isInside(i) || !systemInfo || systemInfo->GetIsExit())
            continue;
        const Entry& entry = entries_[static_cast<size_t>(i)];
        if (!entry.lib.IsLoaded() && !entry.lib.IsError())
            loadEntry(entry.name);
    }
}

void TPlugInPackages::LoadOnePlugIn(int index)
{
    std::lock_guard lock(mutex_);
    if (exitRequested() || !isInside(index))
        return;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.lib.IsLoaded() || entry.lib.IsError())
        return;
    // A flagged package is just logged; LoadAndEnterOneBpl loads it when it is wanted.
    if (entry.lib.Flag() != 0)
        WriteDebug(QStringLiteral("LoadBpl: As Need   ") + entry.name);
    else
        loadEntry(entry.name);
}

void TPlugInPackages::LoadLibEnter(bool step)
{
    std::lock_guard lock(mutex_);
    if (entered_)
        return;
    for (int i = 0; i < LibCount(); ++i) {
        const Entry& entry = entries_[static_cast<size_t>(i)];
        if (entry.lib.IsEnter() || entry.lib.IsError())
            continue;
        stepStartup(step);
        const auto systemInfo = PlugSystemInfo.get();
        if (!systemInfo || systemInfo->GetIsExit() || !isInside(i))
            continue;
        // Copied after the progress step, which may have changed the list; the reference taken
        // above is not used beyond that step.
        const QString name = entries_[static_cast<size_t>(i)].name;
        systemInfo->SetCurPlugInName(name);
        if (const TPlugInRoutine enter = findRoutine(name, GetPlugInEnterRoutine))
            callEnter(name, enter);
    }
    setCurrentPlugIn(QString());
    // Set even when packages failed or were skipped, so further calls do nothing until a refresh.
    entered_ = true;
}

// Enters the package under the cursor without moving it or looking at the flag or the exit state:
// call First, then this and Next until Eof.
void TPlugInPackages::LoadLibEnterOne()
{
    std::lock_guard lock(mutex_);
    if (!isInside(cursor_))
        return;
    const Entry& entry = entries_[static_cast<size_t>(cursor_)];
    if (!entry.lib.IsEnter() && !entry.lib.IsError())
        enterEntry(entry.name);
}

void TPlugInPackages::LoadOneLibEnter(int index)
{
    std::lock_guard lock(mutex_);
    if (exitRequested() || !isInside(index))
        return;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.lib.IsEnter() || entry.lib.IsError())
        return;
    if (entry.lib.Flag() != 0)
        WriteDebug(QStringLiteral("Bpl初始化: As Need   ") + entry.name);
    else
        enterEntry(entry.name);
}

void TPlugInPackages::LoadAndEnterOneBpl(const QString& name)
{
    if (exitRequested())
        return;
    std::lock_guard lock(mutex_);
    const Entry* entry = find(name);
    if (!entry)
        return;
    const QString listedName = entry->name;
    if (!entry->lib.IsLoaded() && !entry->lib.IsError())
        loadEntry(listedName);
    // Looked up again because loading may have marked an error or changed the list.
    entry = find(listedName);
    if (entry && !entry->lib.IsEnter() && !entry->lib.IsError())
        enterEntry(listedName);
}

void TPlugInPackages::LoadLibExit()
{
    std::lock_guard lock(mutex_);
    while (!enterOrder_.isEmpty()) {
        // Last entered, first out: A, B, C exit as C, B, A. The name is removed before the call,
        // so a nested or repeated LoadLibExit does not exit a package twice.
        const QString name = enterOrder_.takeLast();
        if (const TPlugInRoutine exit = findRoutine(name, GetPlugInExitRoutine)) {
            WriteDebug(QStringLiteral("PlugInExit:") + name);
            callPackage(name, GetPlugInExitRoutine, exit);
        }
    }
}

void TPlugInPackages::FreePlugIn()
{
    // The keeper is shared by all lists and is given no names here, so the effect is not limited
    // to this list's entries.
    modulekeeper::moduleKeeper().FreeAllModules();
}

void TPlugInPackages::ClearBplList()
{
    std::lock_guard lock(mutex_);
    while (!entries_.empty())
        entries_.pop_back();
}

TLoadInPackages::TLoadInPackages(TPlugInPackages& packages, TLoaderPauses pauses)
    : packages_(packages), pauses_(pauses)
{
    // Calls queued to this object run on its thread, so it has to move to the application's thread
    // before the loader starts.
    if (const QCoreApplication* app = QCoreApplication::instance())
        mainThreadContext_.moveToThread(app->thread());
    // Started last, when everything Execute uses is ready.
    thread_ = std::thread([this] { Execute(); });
}

TLoadInPackages::~TLoadInPackages()
{
    // The thread may be waiting for its synchronised call while the main
    // thread waits here: serve the call meanwhile.
    const bool onMainThread = QThread::currentThread() == mainThreadContext_.thread();
    // This waits for the thread but does not cancel it: unless the host's exit flag is set, the
    // remaining packages and pauses run first. A bare join on the main thread would deadlock with
    // Synchronize.
    while (!terminated_) {
        if (onMainThread)
            QCoreApplication::sendPostedEvents(&mainThreadContext_, QEvent::MetaCall);
        std::this_thread::sleep_for(10ms);
    }
    thread_.join();
}

void TLoadInPackages::Execute()
{
    runGuarded(QStringLiteral("TLoadInPackages.Execute"), [this] {
        std::this_thread::sleep_for(pauses_.beforeStart);
        if (!packages_.IsEntered())
            LoadPackages();
        // Runs even when loading was skipped; MainEnterBpl checks the state again on the main
        // thread. The inner guard keeps exceptions out of Qt's event delivery.
        Synchronize([this] { runGuarded(QStringLiteral("TLoadInPackages.MainEnterBpl"), [this] { MainEnterBpl(); }); });
    });
    // Set outside the guarded body, so that the destructor's wait ends after a failure too.
    terminated_ = true;
}

void TLoadInPackages::LoadPackages()
{
    std::this_thread::sleep_for(10ms);
    // Pauses around each package keep the host responsive.
    for (int i = 0; i < packages_.LibCount(); ++i) {
        // With the pause after the previous package, the gap doubles: 50 ms here means 100 ms
        // between two loads.
        std::this_thread::sleep_for(pauses_.aroundPackage);
        if (exitRequested())
            break;
        packages_.LoadOnePlugIn(i);
        std::this_thread::sleep_for(pauses_.aroundPackage);
    }
}

void TLoadInPackages::Synchronize(const std::function<void()>& call)
{
    // Blocks until the call has run. It must not be used on the context's own thread, which would
    // then wait for itself.
    QMetaObject::invokeMethod(&mainThreadContext_, call, Qt::BlockingQueuedConnection);
}

void TLoadInPackages::MainEnterBpl()
{
    if (packages_.IsEntered())
        return;
    for (int i = 0; i < packages_.LibCount(); ++i) {
        // Handled without the list's lock held. The handlers may set the exit flag or refresh the
        // list, hence the check that follows and the count read on every turn.
        classlib::Application::processMessages();
        if (exitRequested())
            break;
        classlib::Application::processMessages();
        packages_.LoadOneLibEnter(i);
    }
    // Also reached when the exit flag broke the loop, so no later pass starts.
    packages_.SetEntered();
}

TPlugInPackages* GetSysPlugInPackages()
{
    return listOf(sysPlugInPackages, sysListText);
}

TPlugInPackages* GetInitPlugInPackages()
{
    return listOf(initPlugInPackages, initListText);
}

TPlugInPackages* GetPlugInPackages()
{
    return listOf(plugInPackages, plugInListText);
}

void RefreshInitPlugInPackages()
{
    refresh(initPlugInPackages, initListText);
}

void RefreshPlugInPackages()
{
    refresh(plugInPackages, refreshedPlugInListText);
}

void CreateLoadInThread()
{
    // A finished loader stays in loadInPackages, so the thread starts at most once until
    // FreePlugInPackages.
    if (!UserParamServices.assigned() || loadInPackages)
        return;
    const auto params = ParamServices.get();
    if (!params || params->GetParamValue(mainSection(), QStringLiteral("登陆加载所有包")) != QStringLiteral("1"))
        return;
    loadInPackages = std::make_unique<TLoadInPackages>(*GetPlugInPackages(), loadInPauses);
}

void SetLoadInThreadPauses(TLoaderPauses pauses)
{
    // Affects a loader created later; a running one keeps the pauses it was given.
    loadInPauses = pauses;
}

void FreePlugInPackages()
{
    // Waits for the thread, which still uses plugInPackages, before any list goes.
    loadInPackages.reset();
    plugInPackages.reset();
    initPlugInPackages.reset();
    sysPlugInPackages.reset();
}

}  // namespace ZorPlugInterface
