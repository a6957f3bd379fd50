/*
 * Tests the lists of plug-in packages, from parsing and loading through entering and exiting,
 * along with the product folder service and the log file service. The fixture puts recording fakes
 * into the global service slots, so a case drives a list and then compares the debug lines written
 * by the packages and the loader, in order. Those slots, the package lists and the module keeper
 * are shared by the whole program, so a case that changes them has to put them back before the
 * next one runs. Background loader cases need the main thread to keep handling events or to wait
 * in FreePlugInPackages, because packages are entered on the main thread.
 */
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/packages/PackageInit.h"
#include "ZorPlugInterface/packages/PlugInServices.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"
#include "ZorPlugInterface/product/ZorPlugLog.h"

#include "FileSizeLimit.h"
#include "QStringPrinting.h"
#include "ServiceFakes.h"
#include "TestFiles.h"
#include "ZorShare100/FileUtils.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using namespace ZorPlugInterface;

namespace {

// Expected entries, event lines and exit orders are all built from these names. Lists that hold
// several of them mostly put A before B before C, so a deviation from that order in a result comes
// from the order of the calls.
const QString A = QStringLiteral("LoaderFixtureA");
const QString B = QStringLiteral("LoaderFixtureB");
const QString C = QStringLiteral("LoaderFixtureC");
// Its enter routine throws a standard exception, its exit routine anything else.
const QString Throwing = QStringLiteral("LoaderFixtureThrow");

QString enter(const QString& package)
{
    return QStringLiteral("enter:") + package;
}

QString exitOf(const QString& package)
{
    return QStringLiteral("exit:") + package;
}

// The report of a failed call into a package.
QString failure(const QString& package, const QString& routine, const QString& message)
{
    // The three values go into one arg call, which fills all places in a single pass, so a percent
    // sign inside a message is not taken for another place marker.
    return QStringLiteral("ZorPlugInterface.bpl->PlugInServicesUnit->%1.%2 发生错误!错误信息:%3")
        .arg(package, routine, message);
}

// Separates what packages write about themselves from lines the loader writes, such as "LoadBpl:
// As Need" or "PlugInExit:", which have other prefixes.
bool isEvent(const QString& line)
{
    return line.startsWith(QStringLiteral("enter:")) || line.startsWith(QStringLiteral("exit:"));
}

// Debug lines; the fixture packages' "enter:" and "exit:" lines also with the
// thread they were written on.
class RecordingDebugServers : public IDebugServers {
public:
    void WriteDebug(const QString& text) override
    {
        // The loader thread may write here while the test on the main thread reads, so both lists
        // are touched only under the lock.
        std::lock_guard lock(mutex_);
        lines_.append(text);
        // The application object's thread stands for the main thread. Off-thread events are also
        // kept in lines_, so the order checks still see them.
        if (isEvent(text) && QThread::currentThread() != QCoreApplication::instance()->thread())
            eventsOffMainThread_.append(text);
    }
    // Error reports join the same list as debug lines, which lets a test check their order
    // relative to enter and exit lines. The first argument is dropped.
    void WriteErrorInfo(const QString&, const QString& text) override { WriteDebug(text); }

    QStringList lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    QStringList events() const
    {
        // Works on the copy that lines() makes under the lock. Taking the mutex here as well would
        // deadlock, since std::mutex cannot be locked twice by one thread.
        QStringList events;
        for (const QString& line : lines()) {
            if (isEvent(line))
                events.append(line);
        }
        return events;
    }
    QStringList eventsOffMainThread() const
    {
        std::lock_guard lock(mutex_);
        return eventsOffMainThread_;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    QStringList lines_;
    QStringList eventsOffMainThread_;
};

// Stands in for the host program. The current plug-in name is guarded because loader and main
// thread may both use it; isExit is not guarded, so it must not be replaced while a loader runs.
class FakeSystemInfo : public IPlugSystemInfo {
public:
    QString GetCurPlugInName() override
    {
        std::lock_guard lock(mutex_);
        return current_;
    }
    void SetCurPlugInName(const QString& name) override
    {
        std::lock_guard lock(mutex_);
        current_ = name;
    }
    QString GetSysPath() override { return {}; }
    // Calls the function anew on each query, so a test can let the answer change in the middle of
    // a load, for example once a certain package is loaded.
    bool GetIsExit() override { return isExit(); }
    void AfterPopupClosed() override {}
    bool GetPostLoginEnabled() override { return true; }
    QWidget* GetMainForm() override { return nullptr; }
    void ShowPanelPage(QWidget*) override {}
    void ShowFramePage(QWidget*) override {}
    void PrepareWindow(QWidget*) override {}

    // Set before any loader thread starts.
    std::function<bool()> isExit = [] { return false; };

private:
    std::mutex mutex_;
    QString current_;
};

// Values and memos of the parameter store, keyed "section:name".
class FakeParams : public IPlugInParamServices {
public:
    bool RegisterParam(const QString&, const QString&, TPlugInParamType, const QString&, const QString&) override
    {
        return false;
    }
    bool IsExists(const QString& s, const QString& n) override { return values.contains(key(s, n)); }
    QString GetParamValue(const QString& s, const QString& n) override { return values.value(key(s, n)); }
    QString GetParamValueDef(const QString& s, const QString& n, const QString& d) override
    {
        return values.value(key(s, n), d);
    }
    QString GetParamDesc(const QString&, const QString&) override { return {}; }
    // The setters drop what they are given, so the store holds just what a test puts into values
    // and memos itself.
    void SetParamValue(const QString&, const QString&, const QString&, bool) override {}
    void SetParamValue(const QString&, const QString&, const QString&, const QString&, bool) override {}
    void SetMemParamValue(const QString&, const QString&, const QString&) override {}
    bool ReadBlobParamValue(const QString&, const QString&, QIODevice&) override { return false; }
    bool WriteBlobParamValue(const QString&, const QString&, QIODevice&, bool) override { return false; }
    QString ReadMemoParamValue(const QString& s, const QString& n) override { return memos.value(key(s, n)); }
    void WriteMemoParamValue(const QString&, const QString&, const QString&) override {}
    bool SaveToFile() override { return true; }
    classlib::ClientDataSet& GetData() override { return data; }
    void SetIndex(const QString&) override {}

    // Joins section and name with a colon, so the same name in two sections gives two entries.
    static QString key(const QString& section, const QString& name) { return section + u':' + name; }
    // The key within the section "主系统", which the tests use for their parameters: "产品代码" becomes
    // "主系统:产品代码".
    static QString main(const QString& name) { return key(QStringLiteral("主系统"), name); }

    QMap<QString, QString> values;
    QMap<QString, QString> memos;
    classlib::ClientDataSet data;
};

// Keeps the label texts in call order, so a test can check both which texts appear and when.
class RecordingLoginDrive : public servicefakes::NullLoginPlugDrive {
public:
    void DisplayLabel(const QString& text) override { labels.append(text); }
    QStringList labels;
};

// "Name=flag" of every entry, in list order.
QStringList entriesOf(const TPlugInPackages& list)
{
    // The flag is part of the text, so one comparison checks names, flags and order together:
    // "A,B=1" is expected as "A=0" and "B=1".
    QStringList entries;
    for (int i = 0; i < list.LibCount(); ++i)
        entries.append(QStringLiteral("%1=%2").arg(list.LibName(i)).arg(list.LibObj(i).Flag()));
    return entries;
}

// The list's packages that are loaded, and those that are entered.
QStringList loadedOf(const TPlugInPackages& list)
{
    QStringList names;
    for (int i = 0; i < list.LibCount(); ++i) {
        if (list.LibObj(i).IsLoaded())
            names.append(list.LibName(i));
    }
    return names;
}

QStringList enteredOf(const TPlugInPackages& list)
{
    // Reports in list order, not in the order of entering. Tests that care about the latter
    // compare the recorded events instead.
    QStringList names;
    for (int i = 0; i < list.LibCount(); ++i) {
        if (list.LibObj(i).IsEnter())
            names.append(list.LibName(i));
    }
    return names;
}

// Keeps the main thread's events going until condition holds or time is up.
bool processEventsUntil(const std::function<bool()>& condition)
{
    // Thirty seconds is only the bound for a hang; the loop ends as soon as the condition holds.
    const QDeadlineTimer deadline(30'000);
    while (!condition() && !deadline.hasExpired()) {
        // Calls that a loader thread posts to the main thread run inside this call. A plain sleep
        // would leave them waiting, and the condition would never come true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asks once more, so a condition met during the last round still counts although the deadline
    // has passed.
    return condition();
}

// Gives each case the fixture packages' folder, fresh recorders and loaders without pauses. Some
// tests call TearDown, and one also SetUp, inside their loops, so both must stand being run
// several times on one object.
class PlugInServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each case starts without package lists, whatever an earlier test of the program left.
        FreePlugInPackages();
        modulekeeper::moduleKeeper().setSearchFolders({QStringLiteral(FIXTURE_PACKAGE_FOLDER)});
        DebugServers.set(debug);
        PlugSystemInfo.set(systemInfo);
        // The loaders' order and threads are under test, not their pace.
        SetLoadInThreadPauses({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    }

    void TearDown() override
    {
        // Comes first because freeing the lists waits for a running loader, which may still use
        // the modules and services that are taken away below.
        FreePlugInPackages();
        modulekeeper::moduleKeeper().FreeAllModules();
        // The names stay in the list after removal. A second TearDown tries them again, and
        // removing a file that is gone merely returns false.
        for (const QString& file : listFiles_)
            QFile::remove(file);
        DebugServers.reset();
        PlugSystemInfo.reset();
        ParamServices.reset();
        UserParamServices.reset();
        // Replaces the zero pauses from SetUp with a default-built value, so they do not carry
        // over to later tests.
        SetLoadInThreadPauses({});
    }

    // A list file beside the program, as shipped in the data folder.
    void writeListFile(const QString& name, const QByteArray& contents)
    {
        // Lists are read from this folder, so the file must be written before the list is first
        // asked for or refreshed. The path is noted for TearDown, otherwise the file would feed
        // the lists of later cases.
        const QString path = classlib::zorSoftFolder() + u'/' + name;
        testsupport::writeFile(path, contents);
        listFiles_.append(path);
    }

    std::shared_ptr<FakeParams> useParams()
    {
        // One object serves both the general and the user's parameter store. The test keeps a
        // share of it and can change values after it has been assigned.
        auto params = std::make_shared<FakeParams>();
        ParamServices.set(params);
        UserParamServices.set(params);
        return params;
    }

    std::shared_ptr<RecordingDebugServers> debug = std::make_shared<RecordingDebugServers>();
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();

private:
    QStringList listFiles_;
};

}  // namespace

TEST_F(PlugInServicesTest, ListTextGivesOneEntryPerNameWithItsFlag)
{
    // In "A,B=1,a=1,b" the names a and b repeat A and B in another case, so the first entries
    // stand with their flags: A=0 and B=1. Blanks around a name or number are dropped, a value
    // that is no number counts as 0, and entries without a name, like "=3", vanish.
    const struct {
        const char* text;
        QStringList entries;
    } cases[] = {
        {"A,B=1,A", {"A=0", "B=1"}},
        {"A,B=1,a=1,b", {"A=0", "B=1"}},
        {"A,,\"\",B", {"A=0", "B=0"}},
        {"\"C = 2\",D=x,=3", {"C=2", "D=0"}},
        {"QuoteStore.bpl=-1", {"QuoteStore.bpl=-1"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TPlugInPackages list(QString::fromUtf8(c.text));
        EXPECT_EQ(entriesOf(list), c.entries);
        EXPECT_TRUE(loadedOf(list).isEmpty());
        EXPECT_TRUE(enteredOf(list).isEmpty());
        // Parsing alone must neither load nor enter a package, and an empty list does not count as
        // entered either.
        EXPECT_FALSE(list.IsEntered());
    }
}

TEST_F(PlugInServicesTest, ListsComeFromTheParameterStoreOrElseTheirFile)
{
    // The memo wins if it holds more than blanks, otherwise the file is read, one entry per line.
    // In the second case "X", "Y=1", an empty line and "x" give X=0 and Y=1, as the empty line is
    // skipped and x repeats X. The list from GetPlugInPackages ignores its memo when first built.
    const struct {
        const char* what;
        TPlugInPackages* (*getter)();
        const char* memoName;
        const char* memo;
        const char* fileName;
        QByteArray file;
        QStringList entries;
    } cases[] = {
        {"memo before file", GetSysPlugInPackages, "系统插件表", "A,B=1", "SysPlugIn.ini", "X\n", {"A=0", "B=1"}},
        {"blank memo counts as empty, file in other case", GetSysPlugInPackages, "系统插件表", "   ",
         "sysplugin.INI", "X\r\nY=1\r\n\r\nx\r\n", {"X=0", "Y=1"}},
        {"init memo", GetInitPlugInPackages, "Init插件表", " A ", "InitPlugIn.ini", "X\n", {"A=0"}},
        {"init file", GetInitPlugInPackages, "Init插件表", "", "InitPlugIn.ini", "X\nQuote Store\n",
         {"X=0", "Quote Store=0"}},
        {"neither", GetInitPlugInPackages, "Init插件表", "", "Other.ini", "X\n", {}},
        {"plug-in list reads its file only", GetPlugInPackages, "插件表", "A", "PlugIn.ini", "X\n", {"X=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto params = useParams();
        params->memos[FakeParams::main(QString::fromUtf8(c.memoName))] = QString::fromUtf8(c.memo);
        writeListFile(QString::fromUtf8(c.fileName), c.file);

        TPlugInPackages* list = c.getter();
        EXPECT_EQ(entriesOf(*list), c.entries);
        EXPECT_EQ(c.getter(), list) << "one list per kind";
        // Frees the list and deletes its file within the loop. Without this the second case would
        // get the list built by the first, because a getter keeps returning the existing one.
        TearDown();
    }
}

TEST_F(PlugInServicesTest, RefreshRereadsTheSourcesOfExistingLists)
{
    auto params = useParams();
    writeListFile(QStringLiteral("PlugIn.ini"), "X\nY\n");
    writeListFile(QStringLiteral("InitPlugIn.ini"), "I\n");
    RefreshInitPlugInPackages();
    RefreshPlugInPackages();
    EXPECT_EQ(entriesOf(*GetPlugInPackages()), QStringList({"X=0", "Y=0"}));

    // Unlike the first build, a refresh of the plug-in list does look at the memo: the file still
    // says X and Y, yet Y and Z=1 are expected.
    params->memos[FakeParams::main(QStringLiteral("插件表"))] = QStringLiteral("Y,Z=1");
    params->memos[FakeParams::main(QStringLiteral("Init插件表"))] = QStringLiteral("J");
    writeListFile(QStringLiteral("InitPlugIn.ini"), "K\n");
    RefreshPlugInPackages();
    EXPECT_EQ(entriesOf(*GetPlugInPackages()), QStringList({"Y=0", "Z=1"}));
    EXPECT_EQ(entriesOf(*GetInitPlugInPackages()), QStringList({"J=0"}))
        << "the init list did not exist before, so it is built now";
    // With the memo emptied, the refresh falls back to the file, which by now holds K.
    params->memos[FakeParams::main(QStringLiteral("Init插件表"))] = QString();
    RefreshInitPlugInPackages();
    EXPECT_EQ(entriesOf(*GetInitPlugInPackages()), QStringList({"K=0"}));
}

TEST_F(PlugInServicesTest, WholeListPassesLoadAndEnterByNameOnDemandOnesToo)
{
    // B carries flag 1, which marks it as on demand. The passes over the whole list called by name
    // here take it in all the same, unlike the single steps LoadOnePlugIn and LoadOneLibEnter.
    TPlugInPackages list(A + QStringLiteral(",") + B + QStringLiteral("=1"));
    QStringList progress;
    const auto recordProgress = [&](const QString& desc, int count, int pos) {
        progress.append(QStringLiteral("%1 %2 %3").arg(desc).arg(count).arg(pos));
    };
    list.LoadPlugIn(recordProgress, false);
    // The position grows by five per package against a count of 100, so two packages report 5 and
    // 10.
    EXPECT_EQ(progress, QStringList({"正在加载系统文件 100 5", "正在加载系统文件 100 10"}));
    EXPECT_EQ(loadedOf(list), QStringList({A, B}));
    EXPECT_TRUE(modulekeeper::moduleKeeper().IsLoaded(B));
    EXPECT_TRUE(debug->events().isEmpty()) << "loading enters nothing";

    list.LoadLibEnter(false);
    // The second pass must find both packages entered already and leave them alone.
    list.LoadLibEnter(false);
    EXPECT_EQ(debug->events(), QStringList({enter(A), enter(B)})) << "entered once";
    EXPECT_TRUE(debug->eventsOffMainThread().isEmpty());
    EXPECT_EQ(enteredOf(list), QStringList({A, B}));
    EXPECT_TRUE(list.IsEntered());
    // After a whole-list pass the current plug-in name is empty again, whereas entering a single
    // package leaves its name set.
    EXPECT_EQ(systemInfo->GetCurPlugInName(), QString());
}

TEST_F(PlugInServicesTest, MissingPackagesAndRoutinesAreSkipped)
{
    // ZorCommandKey is a shared package of the terminal: it loads, but has no entry routines.
    TPlugInPackages list(QStringLiteral("NoSuchPackage,ZorCommandKey,") + A);
    list.LoadPlugIn({}, false);
    EXPECT_EQ(loadedOf(list), QStringList({QStringLiteral("ZorCommandKey"), A}));

    list.LoadLibEnter(false);
    EXPECT_EQ(enteredOf(list), QStringList({A}));
    // Asking for the missing package by name must be as silent as the pass was: the comparison
    // below covers every line written, not just the events.
    list.LoadAndEnterOneBpl(QStringLiteral("NoSuchPackage"));
    list.LoadLibExit();
    EXPECT_EQ(debug->lines(), QStringList({enter(A), "PlugInExit:" + A, exitOf(A)}));
}

TEST_F(PlugInServicesTest, ExitRunsForEnteredPackagesOnlyLastEnteredFirst)
{
    // Exits follow the reverse order of entering, whatever the list says. In the third case B goes
    // first through index 1 and the pass then adds A and C, so the exits run C, A, B. The
    // lower-case name in the second case shows that lookup ignores case.
    const struct {
        const char* what;
        std::function<void(TPlugInPackages&)> run;
        QStringList events;
    } cases[] = {
        {"whole list", [](TPlugInPackages& l) { l.LoadPlugIn({}, false); l.LoadLibEnter(false); },
         {enter(A), enter(B), enter(C), exitOf(C), exitOf(B), exitOf(A)}},
        {"on demand, out of list order",
         [](TPlugInPackages& l) { l.LoadAndEnterOneBpl(C); l.LoadAndEnterOneBpl(A.toLower()); },
         {enter(C), enter(A), exitOf(A), exitOf(C)}},
        {"one first, then the rest",
         [](TPlugInPackages& l) { l.LoadPlugIn({}, false); l.LoadOneLibEnter(1); l.LoadLibEnter(false); },
         {enter(B), enter(A), enter(C), exitOf(C), exitOf(A), exitOf(B)}},
        {"at the cursor", [](TPlugInPackages& l) { l.LoadPlugIn({}, false); l.First(); l.Next(); l.LoadLibEnterOne(); },
         {enter(B), exitOf(B)}},
        {"loaded, never entered", [](TPlugInPackages& l) { l.LoadPlugIn({}, false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A recorder of its own for each case, since the expected events start from nothing.
        auto debugLines = std::make_shared<RecordingDebugServers>();
        DebugServers.set(debugLines);
        TPlugInPackages list(QStringList({A, B, C}).join(u','));
        c.run(list);
        list.LoadLibExit();
        // The second call must add no events, because the first has already taken every package
        // out of the entered state.
        list.LoadLibExit();
        EXPECT_EQ(debugLines->events(), c.events) << "each package exits once";
        EXPECT_TRUE(debugLines->eventsOffMainThread().isEmpty());
    }
}

TEST_F(PlugInServicesTest, APackageThatThrowsIsMarkedFailedAndTheNextOneStillEnters)
{
    // Four ways to the same result. Each must carry on to A after the failure of the package
    // before it, and each is run twice on one list.
    const struct {
        const char* what;
        std::function<void(TPlugInPackages&)> run;
    } cases[] = {
        {"whole list", [](TPlugInPackages& l) { l.LoadPlugIn({}, false); l.LoadLibEnter(false); }},
        {"one by one",
         [](TPlugInPackages& l) {
             for (int i = 0; i < l.LibCount(); ++i)
                 l.LoadOnePlugIn(i);
             for (int i = 0; i < l.LibCount(); ++i)
                 l.LoadOneLibEnter(i);
         }},
        {"at the cursor",
         [](TPlugInPackages& l) {
             l.LoadPlugIn({}, false);
             for (l.First(); !l.Eof(); l.Next())
                 l.LoadLibEnterOne();
         }},
        {"on demand", [](TPlugInPackages& l) { l.LoadAndEnterOneBpl(Throwing); l.LoadAndEnterOneBpl(A); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto debugLines = std::make_shared<RecordingDebugServers>();
        DebugServers.set(debugLines);
        TPlugInPackages list(Throwing + u',' + A);
        c.run(list);
        // On the second run neither package may be entered again: A because it is entered, the
        // other because it is marked failed. The expected lines therefore hold each enter result
        // once.
        c.run(list);
        EXPECT_EQ(loadedOf(list), QStringList({Throwing, A}));
        EXPECT_EQ(enteredOf(list), QStringList({A}));
        EXPECT_TRUE(list.LibObj(0).IsError());
        // The error text is the routine's name and the message of the exception. The longer form
        // built by failure() goes to the debug service.
        EXPECT_EQ(list.LibObj(0).ErrorText(), QStringLiteral("GetPlugInEnter: 进入失败"));
        EXPECT_FALSE(list.LibObj(1).IsError());

        // The failed package still exits, after the one entered later.
        list.LoadLibExit();
        EXPECT_EQ(debugLines->lines(),
                  QStringList({failure(Throwing, "GetPlugInEnter", "进入失败"), enter(A), "PlugInExit:" + A,
                               exitOf(A), "PlugInExit:" + Throwing,
                               failure(Throwing, "GetPlugInExit", "发生未知错误!")}))
            << "a failed package is not entered again";
        // The error from the exit routine replaces the earlier one. That exception is not a
        // standard one, so there is no message to take over and a fixed text stands in.
        EXPECT_EQ(list.LibObj(0).ErrorText(), QStringLiteral("GetPlugInExit: 发生未知错误!"));
        modulekeeper::moduleKeeper().FreeAllModules();
    }
}

// The background loader walks the list while the main thread refreshes it
// (run under ThreadSanitizer to see races).
TEST_F(PlugInServicesTest, TheLoaderThreadWalksTheListWhileItIsRefreshed)
{
    const QString all = QStringList({A, B, C}).join(u',');
    TPlugInPackages list(C);
    // C is loaded and entered before the thread starts. It is in both list texts used below, so
    // its state has to survive every refresh.
    list.LoadOnePlugIn(0);
    list.First();
    list.LoadLibEnterOne();
    ASSERT_TRUE(list.LibObj(0).IsEnter());
    std::atomic<bool> done{false};
    std::thread loader([&] {
        while (!done) {
            // A refresh may shorten the list between LibCount and the call, so an index can be
            // past the end by the time it is used. LoadOnePlugIn has to accept that.
            for (int i = 0; i < list.LibCount(); ++i)
                list.LoadOnePlugIn(i);
        }
    });
    for (int i = 0; i < 300; ++i) {
        // Even rounds cut the list down to C, odd ones bring A and B back. The last round is 299,
        // an odd one, so the list ends with all three.
        list.RefreshPlugInLib(i % 2 ? all : C);
        for (list.First(); !list.Eof(); list.Next())
            list.LoadLibEnterOne();
    }
    done = true;
    // The list lives on this function's stack and is used by the thread, so the join must come
    // before the checks and before the list goes out of scope.
    loader.join();
    // C stayed throughout and keeps its place, while A and B are added behind it, although the
    // text names them first.
    EXPECT_EQ(entriesOf(list), QStringList({C + "=0", A + "=0", B + "=0"}));
    EXPECT_TRUE(list.LibObj(0).IsEnter()) << "a package that stays keeps its state";
}

TEST_F(PlugInServicesTest, OnDemandEntriesWaitForLoadAndEnterOneBpl)
{
    TPlugInPackages list(A + QStringLiteral(",") + B + QStringLiteral("=1,") + A);
    ASSERT_EQ(entriesOf(list), QStringList({A + "=0", B + "=1"}));
    // The single steps pass over B because of its flag and write an "As Need" line for it instead,
    // one for loading and one for entering.
    for (int i = 0; i < list.LibCount(); ++i)
        list.LoadOnePlugIn(i);
    for (int i = 0; i < list.LibCount(); ++i)
        list.LoadOneLibEnter(i);
    // After the repeated A is dropped the valid indexes are 0 and 1, so 2 and -1 lie just outside
    // and must have no effect.
    list.LoadOnePlugIn(2);
    list.LoadOneLibEnter(-1);
    EXPECT_EQ(loadedOf(list), QStringList({A}));
    EXPECT_EQ(enteredOf(list), QStringList({A}));
    EXPECT_FALSE(modulekeeper::moduleKeeper().IsLoaded(B));
    EXPECT_EQ(debug->lines(), QStringList({"LoadBpl: As Need   " + B, enter(A), "Bpl初始化: As Need   " + B}));
    EXPECT_EQ(systemInfo->GetCurPlugInName(), A) << "the single path leaves the name set";

    // A name that is not in the list is ignored: nothing is loaded, entered or added.
    list.LoadAndEnterOneBpl(QStringLiteral("Unlisted"));
    list.LoadAndEnterOneBpl(B.toUpper());
    EXPECT_EQ(loadedOf(list), QStringList({A, B}));
    EXPECT_EQ(enteredOf(list), QStringList({A, B}));
    EXPECT_EQ(debug->events(), QStringList({enter(A), enter(B)}));
    EXPECT_FALSE(list.IsEntered()) << "no whole-list pass ran";
}

TEST_F(PlugInServicesTest, RefreshKeepsTheStateOfPackagesThatStay)
{
    TPlugInPackages list(A + QStringLiteral(",") + B);
    list.LoadPlugIn({}, false);
    list.LoadLibEnter(false);
    ASSERT_TRUE(list.IsEntered());

    // A stays with its old flag 0 although the new text says 1, and stands before the new C. B
    // leaves the list.
    list.RefreshPlugInLib(C + QStringLiteral(",") + A + QStringLiteral("=1"));
    EXPECT_EQ(entriesOf(list), QStringList({A + "=0", C + "=0"}));
    EXPECT_EQ(loadedOf(list), QStringList({A}));
    EXPECT_EQ(enteredOf(list), QStringList({A}));
    // The new entry C has not been entered, so the list no longer counts as entered and another
    // pass is due.
    EXPECT_FALSE(list.IsEntered());

    list.LoadPlugIn({}, false);
    list.LoadLibEnter(false);
    list.LoadLibExit();
    // The second pass enters C only, as A kept its state. B exits between C and A, the place its
    // entering gave it, although the list no longer holds it.
    EXPECT_EQ(debug->events(),
              QStringList({enter(A), enter(B), enter(C), exitOf(C), exitOf(B), exitOf(A)}))
        << "a package that left the list still exits";
}

TEST_F(PlugInServicesTest, WholeListLoadNeedsTheSystemInformationSingleLoadDoesNot)
{
    // A missing service stops the whole-list load but not a single load, while the exit flag stops
    // both.
    const struct {
        const char* what;
        bool assigned;
        bool exiting;
        bool wholeListLoads;
        bool singleLoads;
    } cases[] = {
        {"running", true, false, true, true},
        {"unassigned", false, false, false, true},
        {"exiting", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlugSystemInfo.set(c.assigned ? systemInfo : nullptr);
        // The function takes a copy of the flag because it stays in systemInfo after this round of
        // the loop.
        systemInfo->isExit = [exiting = c.exiting] { return exiting; };

        TPlugInPackages wholeList(A);
        wholeList.LoadPlugIn({}, false);
        EXPECT_EQ(wholeList.LibObj(0).IsLoaded(), c.wholeListLoads);
        TPlugInPackages single(B);
        single.LoadOnePlugIn(0);
        EXPECT_EQ(single.LibObj(0).IsLoaded(), c.singleLoads);
        EXPECT_EQ(modulekeeper::moduleKeeper().IsLoaded(B), c.singleLoads);

        single.LoadLibEnter(false);
        // IsEntered tells that a pass has run, not that a package was entered: it is true here
        // even where the next check finds nothing entered.
        EXPECT_TRUE(single.IsEntered());
        EXPECT_EQ(single.LibObj(0).IsEnter(), c.assigned && !c.exiting);
        // The module keeper outlives the lists. If B stayed loaded from the case before, the
        // exiting case would wrongly find it there.
        modulekeeper::moduleKeeper().FreeAllModules();
    }
}

TEST_F(PlugInServicesTest, LoadingTextsShowOnTheLoginFrameOfATestInstallation)
{
    const struct {
        const char* what;
        bool appSrv;
        bool testApp;
        bool shown;
    } cases[] = {
        {"test installation", true, true, true},
        {"ordinary installation", true, false, false},
        {"no folder service", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto drive = std::make_shared<RecordingLoginDrive>();
        ZorLoginPlugDrive.set(drive);
        if (c.appSrv) {
            ASSERT_TRUE(CreateZorCurSrv());
        }
        // Set only together with appSrv in the table, since there is no service object to call in
        // the last case.
        if (c.testApp)
            FZorAppSrv()->SetTestApp();

        TPlugInPackages list(A);
        list.LoadPlugIn({}, false);
        list.LoadLibEnter(false);
        // A begin and an end text surround the loading, and another pair the entering, so one
        // package gives four labels.
        const QStringList shown = {"Begin加载Bpl: " + A, "End加载Bpl: " + A, "Begin初始化Bpl: " + A,
                                   "End初始化Bpl: " + A};
        EXPECT_EQ(drive->labels, c.shown ? shown : QStringList());

        // The last case needs this slot empty, and later tests would otherwise inherit the test
        // installation mark.
        FZorAppSrv().reset();
        ZorLoginPlugDrive.reset();
        modulekeeper::moduleKeeper().FreeAllModules();
    }
}

TEST_F(PlugInServicesTest, BackgroundLoaderLoadsAndEntersOnTheMainThread)
{
    auto params = useParams();
    // The loader starts only if this parameter is 1, so it must be set before CreateLoadInThread.
    params->values[FakeParams::main(QStringLiteral("登陆加载所有包"))] = QStringLiteral("1");
    writeListFile(QStringLiteral("PlugIn.ini"), (A + "\n" + B + "=1\n" + C + "\n").toUtf8());

    CreateLoadInThread();
    TPlugInPackages& list = *GetPlugInPackages();
    // The loader hands the entering over to the main thread, so this wait has to keep handling
    // events for the list to be finished.
    ASSERT_TRUE(processEventsUntil([&] { return list.IsEntered(); }));
    EXPECT_EQ(loadedOf(list), QStringList({A, C}));
    EXPECT_EQ(enteredOf(list), QStringList({A, C}));
    // Loading and entering alternate per package, so the line for entering A stands among the
    // loader's own lines. B is on demand and leaves only its two "As Need" lines.
    EXPECT_EQ(debug->lines(),
              QStringList({"LoadBpl: As Need   " + B, enter(A), "Bpl初始化: As Need   " + B, enter(C)}));
    EXPECT_TRUE(debug->eventsOffMainThread().isEmpty()) << debug->eventsOffMainThread().join(u'\n').toStdString();

    list.LoadAndEnterOneBpl(B);
    EXPECT_EQ(enteredOf(list), QStringList({A, B, C}));
    list.LoadLibExit();
    // B was entered last, on request, and so exits first, although it stands between A and C in
    // the list.
    EXPECT_EQ(debug->events(), QStringList({enter(A), enter(C), enter(B), exitOf(B), exitOf(C), exitOf(A)}));
}

TEST_F(PlugInServicesTest, BackgroundLoaderStopsOnTheExitFlag)
{
    auto params = useParams();
    params->values[FakeParams::main(QStringLiteral("登陆加载所有包"))] = QStringLiteral("1");
    writeListFile(QStringLiteral("PlugIn.ini"), QStringList({A, B, C}).join(u'\n').toUtf8());
    // The host starts shutting down once the first package is loaded.
    systemInfo->isExit = [] { return modulekeeper::moduleKeeper().IsLoaded(A); };

    CreateLoadInThread();
    TPlugInPackages& list = *GetPlugInPackages();
    // The loader marks the list as entered even when it stops early, which is what ends this wait.
    ASSERT_TRUE(processEventsUntil([&] { return list.IsEntered(); }));
    EXPECT_EQ(loadedOf(list), QStringList({A}));
    EXPECT_TRUE(enteredOf(list).isEmpty());
    EXPECT_TRUE(debug->events().isEmpty());
}

TEST_F(PlugInServicesTest, BackgroundLoaderNeedsTheParameterAndIsFreedWhileRunning)
{
    const struct {
        const char* what;
        bool userParams;
        const char* loadAll;
        bool starts;
    } cases[] = {
        {"parameter 1", true, "1", true},
        {"parameter 0", true, "0", false},
        {"no user parameters", false, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto debugLines = std::make_shared<RecordingDebugServers>();
        DebugServers.set(debugLines);
        auto params = useParams();
        // Takes away only the user's store; the general one still holds the value 1. The loader
        // must not start, so the general store is no substitute.
        if (!c.userParams)
            UserParamServices.reset();
        params->values[FakeParams::main(QStringLiteral("登陆加载所有包"))] = QString::fromUtf8(c.loadAll);
        writeListFile(QStringLiteral("PlugIn.ini"), A.toUtf8());
        systemInfo->isExit = [] { return false; };

        CreateLoadInThread();
        // A second request while the first loader exists must not start another.
        CreateLoadInThread();
        // Freed at once: the loader finishes its work, its call to the main
        // thread included, while it is waited for.
        FreePlugInPackages();
        EXPECT_EQ(debugLines->events(), c.starts ? QStringList({enter(A)}) : QStringList()) << "one loader at most";
        EXPECT_TRUE(debugLines->eventsOffMainThread().isEmpty());
        // Ends the case completely and prepares the next, so a list or a loader left over cannot
        // hide whether the next case starts one. The framework's own TearDown then follows the
        // last SetUp.
        TearDown();
        SetUp();
    }
}

TEST(ZorAppSrv, ProgramNameEndsAtItsFirstFullStop)
{
    // Backslash and slash both end the folder part, on any platform. The name then stops at its
    // first full stop, not its last, so "Zor2.test.exe" gives "Zor2" and ".hidden" gives an empty
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Zor\\Zor2.exe", "Zor2"},
        {"/opt/zor/Zor2.test.exe", "Zor2"},
        {"Zor2", "Zor2"},
        {"/opt/zor/.hidden", ""},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(TZorAppSrv::ExtAppFileName(QString::fromUtf8(file)), QString::fromUtf8(name)) << file;
}

TEST(ZorAppSrv, ProductFoldersFollowTheProductCodeOrElseTheProgram)
{
    const QString root = classlib::dataRoot();
    // With code L2 the product folder is "L2" and the log folder "ZorL2". A blank code falls back
    // to the program name Zor2 for both, without another "Zor" in front. An interface value that
    // is no number counts as 0.
    const struct {
        const char* code;
        const char* newInterface;
        const char* product;
        const char* log;
        const char* err;
        int newInterfaceNo;
    } cases[] = {
        {"L2", "3", "ZORSoft/L2/", "ZORSoft/Log_Zor/ZorL2/", "ZORSoft/Err_Zor/ZorL2/", 3},
        {" ", "x", "ZORSoft/Zor2/", "ZORSoft/Log_Zor/Zor2/", "ZORSoft/Err_Zor/Zor2/", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto params = std::make_shared<FakeParams>();
        params->values[FakeParams::main(QStringLiteral("产品代码"))] = QString::fromUtf8(c.code);
        params->values[FakeParams::main(QStringLiteral("新界面"))] = QString::fromUtf8(c.newInterface);
        ParamServices.set(params);

        const TZorAppSrv srv(QStringLiteral("/opt/zor/Zor2.test.exe"));
        const auto expected = [&](const QString& relative) { return classlib::localPath(root + u'/' + relative); };
        EXPECT_EQ(TZorAppSrv::SysAppDataPath(), root + u'/');
        EXPECT_EQ(srv.BasePath(), expected("ZORSoft/"));
        EXPECT_EQ(srv.SharePath(), expected("ZORSoft/ZORShare/"));
        EXPECT_EQ(srv.ProductCode(), QString::fromUtf8(c.code).trimmed());
        EXPECT_EQ(srv.ProductPath(), expected(c.product));
        EXPECT_EQ(srv.LogPath(), expected(c.log));
        EXPECT_EQ(srv.ErrPath(), expected(c.err));
        EXPECT_EQ(srv.ConfigPath(), expected(c.product) + "Config/");
        // Until SetZorAppFootPath is called, the foot path is the product path.
        EXPECT_EQ(srv.FootPath(), srv.ProductPath());
        EXPECT_EQ(srv.NewInterfaceNo(), c.newInterfaceNo);
        // The paths must also exist as folders by now, including the parent folders of the logs
        // and errors.
        for (const QString& folder : {srv.SharePath(), srv.ConfigPath(), srv.LogPath(), srv.ErrPath(),
                                      expected("ZORSoft/Log_Zor/"), expected("ZORSoft/Err_Zor/")})
            EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    ParamServices.reset();
}

TEST(ZorAppSrv, CreatedOnceAndNotForACodeThatNamesNoFolder)
{
    auto params = std::make_shared<FakeParams>();
    ParamServices.set(params);
    // CreateZorCurSrv keeps an existing service, so one left by an earlier test would make the
    // refusal below impossible to see.
    FZorAppSrv().reset();
    // A code becomes part of folder paths, so one with a path separator and a step upwards must be
    // refused, leaving no service behind.
    params->values[FakeParams::main(QStringLiteral("产品代码"))] = QStringLiteral("../Elsewhere");
    EXPECT_FALSE(CreateZorCurSrv());
    EXPECT_EQ(FZorAppSrv(), nullptr);

    params->values[FakeParams::main(QStringLiteral("产品代码"))] = QStringLiteral("L2");
    ASSERT_TRUE(CreateZorCurSrv());
    TZorAppSrv* created = FZorAppSrv().get();
    // A second call reports success but keeps the object, which the pointer comparison proves.
    EXPECT_TRUE(CreateZorCurSrv());
    EXPECT_EQ(FZorAppSrv().get(), created);
    created->SetZorAppFootPath(QStringLiteral("/tmp/foot/"));
    EXPECT_EQ(created->FootPath(), "/tmp/foot/");
    FZorAppSrv().reset();
    ParamServices.reset();
}

TEST(ZorLogSrv, LinesGoToTheProgramsLogFileCappedAtOneMebibyte)
{
    const QString folder = classlib::dataRoot() + QStringLiteral("/LogTest/");
    // Built with the same name rule that the first ZorAppSrv test checks, so it fits whatever this
    // test program is called.
    const QString file = folder + QStringLiteral("Log_") +
                         TZorAppSrv::ExtAppFileName(QCoreApplication::applicationFilePath()) + QStringLiteral(".txt");
    // Its seconds, 05.123, are the only part of the given time that shows in the line. The time of
    // writing in front cannot be foretold, so the pattern checks just its shape.
    const QDateTime time(QDate(2024, 3, 1), QTime(9, 30, 5, 123));
    // Now as "mm-dd hh:nn:ss.zzz", then the seconds of the given time.
    const QRegularExpression line(
        QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}--05\\.123  开始  细节\\n$"));

    const struct {
        qint64 oldSize;
        bool kept;
    } cases[] = {{0, true}, {1048576, true}, {1048577, false}};
    // One mebibyte is 1048576 bytes. An old file of exactly that size is still added to, while one
    // byte more makes the log start anew with the new line alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldSize);
        const QByteArray old(c.oldSize, 'o');
        if (c.oldSize > 0)
            testsupport::writeFile(file, old);
        TZorLogSrv log;
        log.SetLogPath(folder);
        log.WriteLog(time, QStringLiteral("开始"), QStringLiteral("细节"));
        EXPECT_EQ(log.LogFileName(), file);
        const QByteArray written = testsupport::readFile(file);
        const QByteArray expectedOld = c.kept ? old : QByteArray();
        EXPECT_TRUE(written.startsWith(expectedOld));
        // Whatever follows the kept bytes must be exactly one line. If the old contents were
        // dropped, that is the whole file.
        EXPECT_TRUE(line.match(QString::fromUtf8(written.mid(expectedOld.size()))).hasMatch())
            << written.right(80).toStdString();
        // The case of size 0 writes no old file, so a log left behind would break it on a later
        // run.
        QFile::remove(file);
    }
}

TEST(ZorLogSrv, LineThatCannotBeWrittenWholeIsReportedAndLeavesNoPart)
{
    const QString folder = classlib::dataRoot() + QStringLiteral("/FullLog/");
    TZorLogSrv log;
    log.SetLogPath(folder);
    log.WriteLog(QDateTime::currentDateTime(), QStringLiteral("first"), QStringLiteral("line"));
    const QByteArray before = testsupport::readFile(log.LogFileName());
    {
        // Leaves room for five more bytes, less than any log line, so the write can begin but not
        // finish. The inner block ends the limit before the file is read back.
        const testsupport::FileSizeLimit fullDisk(before.size() + 5);
        EXPECT_THROW(log.WriteLog(QDateTime::currentDateTime(), QStringLiteral("second"), QStringLiteral("line")),
                     ZorShare100::EFileError);
    }
    // Equal contents show that the part already written was taken back, so the log never ends in
    // half a line.
    EXPECT_EQ(testsupport::readFile(log.LogFileName()), before);
}

TEST(ZorLogSrv, NothingIsWrittenWithoutAFolder)
{
    TZorLogSrv log;
    // Without a folder the call must return quietly, neither throwing nor choosing a place of its
    // own.
    log.WriteLog(QDateTime::currentDateTime(), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(log.LogFileName(), QString());
}

TEST(ZorLogSrv, TheProductWritesLogAndErrorLinesToItsLogFolder)
{
    auto params = std::make_shared<FakeParams>();
    params->values[FakeParams::main(QStringLiteral("产品代码"))] = QStringLiteral("LT");
    ParamServices.set(params);
    TZorAppSrv srv;
    srv.WriteLog(QStringLiteral("登录"), QStringLiteral("成功"));
    srv.WriteErr(QStringLiteral("下载"), QStringLiteral("失败"));
    // The test never sets a log folder itself; writing through the product service is what points
    // the shared log service there.
    EXPECT_EQ(ZorLogSrv().LogPath(), srv.LogPath());
    const QStringList lines = QString::fromUtf8(testsupport::readFile(ZorLogSrv().LogFileName())).split(u'\n');
    // Two lines, each with a closing line break, split into three parts, the last one empty. Log
    // and error lines thus share one file.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  登录  成功")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  下载  失败")));
    ParamServices.reset();
}

TEST_F(PlugInServicesTest, PackageInitBuildsTheSystemListAndFinalFreesWhatItMade)
{
    // The memos are empty, so the system list is taken from the file written next.
    useParams();
    writeListFile(QStringLiteral("SysPlugIn.ini"), A.toUtf8());
    InitZorPlugInterface();
    TPlugInPackages& system = *GetSysPlugInPackages();
    EXPECT_EQ(entriesOf(system), QStringList({A + "=0"}));
    ASSERT_TRUE(CreateZorCurSrv());
    system.LoadPlugIn({}, false);
    system.LoadLibEnter(false);
    // The package exits before the final step, so the last check also shows that
    // FinalZorPlugInterface does not run its exit routine a second time.
    system.LoadLibExit();
    EXPECT_TRUE(DownDataNoticeServices.assigned());

    FinalZorPlugInterface();
    EXPECT_EQ(FZorAppSrv(), nullptr);
    EXPECT_FALSE(modulekeeper::moduleKeeper().IsLoaded(A));
    EXPECT_FALSE(DownDataNoticeServices.assigned());
    // The final step clears this slot too, although the test filled it and not
    // InitZorPlugInterface.
    EXPECT_FALSE(ParamServices.assigned());
    EXPECT_EQ(debug->events(), QStringList({enter(A), exitOf(A)}));
}
