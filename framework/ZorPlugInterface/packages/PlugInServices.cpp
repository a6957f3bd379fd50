#include "ZorPlugInterface/packages/PlugInServices.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ZorShare100/Folders.h"
#include "classlib/Application.h"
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextStream stream(&file);
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return classlib::commaText(lines);
}

QString mainSection()
{
    return QStringLiteral("主系统");
}

// The list held in the parameter store, or else in the list file.
QString memoOrFileText(const QString& memoName, const QString& fileName)
{
    const auto params = ParamServices.get();
    const QString memo = params ? params->ReadMemoParamValue(mainSection(), memoName).trimmed() : QString();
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

QString refreshedPlugInListText()
{
    return memoOrFileText(QStringLiteral("插件表"), QStringLiteral("PlugIn.ini"));
}

bool exitRequested()
{
    const auto systemInfo = PlugSystemInfo.get();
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
    return reinterpret_cast<TPlugInRoutine>(modulekeeper::moduleKeeper().FindRoutine(package, routine));
}

// The loader thread's errors are reported, never passed on.
template <typename Body>
void runGuarded(const QString& routine, Body&& body)
{
    RunGuarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("PlugInServicesUnit"), routine,
               std::forward<Body>(body));
}

std::unique_ptr<TPlugInPackages> sysPlugInPackages;
std::unique_ptr<TPlugInPackages> initPlugInPackages;
std::unique_ptr<TPlugInPackages> plugInPackages;
std::unique_ptr<TLoadInPackages> loadInPackages;
TLoaderPauses loadInPauses;

TPlugInPackages* listOf(std::unique_ptr<TPlugInPackages>& list, QString (*source)())
{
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

TPlugInPackages::TPlugInPackages(const QString& commaText)
{
    appendNew(commaText);
}

TPlugInPackages::~TPlugInPackages()
{
    FreePlugIn();
    ClearBplList();
}

void TPlugInPackages::appendNew(const QString& commaText)
{
    for (ListItem& item : parseListText(commaText)) {
        if (indexOf(item.name) < 0)
            entries_.push_back({std::move(item.name), std::make_unique<TPlugInLibObj>(item.flag)});
    }
}

void TPlugInPackages::RefreshPlugInLib(const QString& commaText)
{
    std::lock_guard lock(mutex_);
    const std::vector<ListItem> items = parseListText(commaText);
    std::erase_if(entries_, [&](const Entry& entry) {
        return std::ranges::none_of(items, [&](const ListItem& item) { return sameName(item.name, entry.name); });
    });
    appendNew(commaText);
    entered_ = false;
}

int TPlugInPackages::indexOf(const QString& name) const
{
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return sameName(entry.name, name); });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

bool TPlugInPackages::isInside(int index) const
{
    return index >= 0 && index < LibCount();
}

int TPlugInPackages::LibCount() const
{
    return static_cast<int>(entries_.size());
}

QString TPlugInPackages::LibName(int index) const
{
    return entries_.at(static_cast<size_t>(index)).name;
}

const TPlugInLibObj& TPlugInPackages::LibObj(int index) const
{
    return *entries_.at(static_cast<size_t>(index)).lib;
}

void TPlugInPackages::First()
{
    cursor_ = 0;
}

void TPlugInPackages::Next()
{
    ++cursor_;
}

bool TPlugInPackages::Eof() const
{
    return cursor_ >= LibCount();
}

void TPlugInPackages::loadEntry(Entry& entry)
{
    showLoadText(QStringLiteral("Begin加载Bpl: ") + entry.name);
    // A package the module manager cannot load stays unloaded.
    if (!modulekeeper::moduleKeeper().LoadModule(entry.name))
        return;
    entry.lib->SetIsLoaded(true);
    showLoadText(QStringLiteral("End加载Bpl: ") + entry.name);
}

void TPlugInPackages::callEnter(Entry& entry, TPlugInRoutine enter)
{
    showLoadText(QStringLiteral("Begin初始化Bpl: ") + entry.name);
    enter();
    // Marked only after the routine returned, so a failed enter leaves the
    // package not entered.
    entry.lib->SetIsEnter(true);
    {
        std::lock_guard lock(mutex_);
        enterOrder_.append(entry.name);
    }
    showLoadText(QStringLiteral("End初始化Bpl: ") + entry.name);
}

void TPlugInPackages::enterEntry(Entry& entry)
{
    if (const TPlugInRoutine enter = findRoutine(entry.name, GetPlugInEnterRoutine)) {
        setCurrentPlugIn(entry.name);
        callEnter(entry, enter);
    }
}

void TPlugInPackages::LoadPlugIn(const TOnProgressChangeEvent& onProgress, bool step)
{
    if (entered_)
        return;
    const int count = LibCount();
    for (int i = 0; i < count; ++i) {
        if (onProgress)
            onProgress(QStringLiteral("正在加载系统文件"), 100, (i + 1) * 10 / count);
        stepStartup(step);
        const auto systemInfo = PlugSystemInfo.get();
        Entry& entry = entries_[static_cast<size_t>(i)];
        if (systemInfo && !systemInfo->GetIsExit() && !entry.lib->IsLoaded())
            loadEntry(entry);
    }
}

void TPlugInPackages::LoadOnePlugIn(int index)
{
    std::lock_guard lock(mutex_);
    if (exitRequested() || !isInside(index))
        return;
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.lib->IsLoaded())
        return;
    if (entry.lib->Flag() != 0)
        WriteDebug(QStringLiteral("LoadBpl: As Need   ") + entry.name);
    else
        loadEntry(entry);
}

void TPlugInPackages::LoadLibEnter(bool step)
{
    if (entered_)
        return;
    for (int i = 0; i < LibCount(); ++i) {
        Entry& entry = entries_[static_cast<size_t>(i)];
        if (entry.lib->IsEnter())
            continue;
        stepStartup(step);
        const auto systemInfo = PlugSystemInfo.get();
        if (!systemInfo || systemInfo->GetIsExit())
            continue;
        systemInfo->SetCurPlugInName(entry.name);
        if (const TPlugInRoutine enter = findRoutine(entry.name, GetPlugInEnterRoutine))
            callEnter(entry, enter);
    }
    setCurrentPlugIn(QString());
    entered_ = true;
}

void TPlugInPackages::LoadLibEnterOne()
{
    if (isInside(cursor_) && !entries_[static_cast<size_t>(cursor_)].lib->IsEnter())
        enterEntry(entries_[static_cast<size_t>(cursor_)]);
}

void TPlugInPackages::LoadOneLibEnter(int index)
{
    std::lock_guard lock(mutex_);
    if (exitRequested() || !isInside(index))
        return;
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.lib->IsEnter())
        return;
    if (entry.lib->Flag() != 0)
        WriteDebug(QStringLiteral("Bpl初始化: As Need   ") + entry.name);
    else
        enterEntry(entry);
}

void TPlugInPackages::LoadAndEnterOneBpl(const QString& name)
{
    if (exitRequested())
        return;
    std::lock_guard lock(mutex_);
    const int index = indexOf(name);
    if (index < 0)
        return;
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (!entry.lib->IsLoaded())
        loadEntry(entry);
    if (!entry.lib->IsEnter())
        enterEntry(entry);
}

void TPlugInPackages::LoadLibExit()
{
    std::lock_guard lock(mutex_);
    while (!enterOrder_.isEmpty()) {
        const QString name = enterOrder_.takeLast();
        if (const TPlugInRoutine exit = findRoutine(name, GetPlugInExitRoutine)) {
            WriteDebug(QStringLiteral("PlugInExit:") + name);
            exit();
        }
    }
}

void TPlugInPackages::FreePlugIn()
{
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
    if (const QCoreApplication* app = QCoreApplication::instance())
        mainThreadContext_.moveToThread(app->thread());
    thread_ = std::thread([this] { Execute(); });
}

TLoadInPackages::~TLoadInPackages()
{
    // The thread may be waiting for its synchronised call while the main
    // thread waits here: serve the call meanwhile.
    const bool onMainThread = QThread::currentThread() == mainThreadContext_.thread();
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
        Synchronize([this] { runGuarded(QStringLiteral("TLoadInPackages.MainEnterBpl"), [this] { MainEnterBpl(); }); });
    });
    terminated_ = true;
}

void TLoadInPackages::LoadPackages()
{
    std::this_thread::sleep_for(10ms);
    // Pauses around each package keep the host responsive.
    for (int i = 0; i < packages_.LibCount(); ++i) {
        std::this_thread::sleep_for(pauses_.aroundPackage);
        if (exitRequested())
            break;
        packages_.LoadOnePlugIn(i);
        std::this_thread::sleep_for(pauses_.aroundPackage);
    }
}

void TLoadInPackages::Synchronize(const std::function<void()>& call)
{
    QMetaObject::invokeMethod(&mainThreadContext_, call, Qt::BlockingQueuedConnection);
}

void TLoadInPackages::MainEnterBpl()
{
    if (packages_.IsEntered())
        return;
    for (int i = 0; i < packages_.LibCount(); ++i) {
        classlib::Application::processMessages();
        if (exitRequested())
            break;
        classlib::Application::processMessages();
        packages_.LoadOneLibEnter(i);
    }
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
    if (!UserParamServices.assigned() || loadInPackages)
        return;
    const auto params = ParamServices.get();
    if (!params || params->GetParamValue(mainSection(), QStringLiteral("登陆加载所有包")) != QStringLiteral("1"))
        return;
    loadInPackages = std::make_unique<TLoadInPackages>(*GetPlugInPackages(), loadInPauses);
}

void SetLoadInThreadPauses(TLoaderPauses pauses)
{
    loadInPauses = pauses;
}

void FreePlugInPackages()
{
    loadInPackages.reset();
    plugInPackages.reset();
    initPlugInPackages.reset();
    sysPlugInPackages.reset();
}

}  // namespace ZorPlugInterface
