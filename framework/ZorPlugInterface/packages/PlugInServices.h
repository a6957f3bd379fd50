#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The three package lists of the terminal (system, init and plug-in list),
// the passes that load, enter and exit their packages, and the background
// loader of the plug-in list.
namespace ZorPlugInterface {

// Progress of a loading pass: a description, the total and the position.
using TOnProgressChangeEvent = std::function<void(const QString& fileDesc, int fileCount, int curPos)>;

// The state of one listed package, as a plug-in manager shows it.
class ZORPLUGINTERFACE_EXPORT TPlugInLibObj {
public:
    explicit TPlugInLibObj(int flag) : flag_(flag) {}

    // The number after "=" in the list; non-zero marks a package loaded only
    // when first needed.
    int Flag() const { return flag_; }
    bool IsLoaded() const { return isLoaded_; }
    bool IsEnter() const { return isEnter_; }
    // Set once loading the package or one of its routines threw; the loader
    // then leaves the package alone.
    bool IsError() const { return isError_; }
    // "<routine>: <message>" of the last failure.
    QString ErrorText() const { return errorText_; }
    void SetIsLoaded(bool value) { isLoaded_ = value; }
    void SetIsEnter(bool value) { isEnter_ = value; }
    void SetError(const QString& text);

private:
    int flag_;
    bool isLoaded_ = false;
    bool isEnter_ = false;
    bool isError_ = false;
    QString errorText_;
};

// One package list: names in list order, each with its state.
//
// A list text is a comma text of package names, each optionally followed by
// "=" and a number (the flag). Blank items are ignored; of two names equal in
// any letter case the first counts.
//
// Every operation holds the list's re-entrant lock, so the background loader
// may work on the list while the main thread enters, refreshes or reads it.
// What a package throws while it loads, enters or exits is recorded with the
// package and reported to DebugServers; the pass goes on with the next one.
class ZORPLUGINTERFACE_EXPORT TPlugInPackages {
public:
    explicit TPlugInPackages(const QString& commaText);
    // Frees all loaded packages and the list.
    ~TPlugInPackages();
    TPlugInPackages(const TPlugInPackages&) = delete;
    TPlugInPackages& operator=(const TPlugInPackages&) = delete;

    // Drops the entries the new text no longer names, appends its new names
    // and keeps the state of the others; clears the entered flag.
    void RefreshPlugInLib(const QString& commaText);

    // Loads every package in list order, on-demand ones included; nothing
    // once the list is entered, and no package while PlugSystemInfo is unassigned.
    void LoadPlugIn(const TOnProgressChangeEvent& onProgress, bool step);
    // Loads one package unless it is on demand.
    void LoadOnePlugIn(int index);
    // Enters every package not entered yet, in list order, on the calling thread.
    void LoadLibEnter(bool step);
    // Enters the package at the cursor.
    void LoadLibEnterOne();
    // Enters one package unless it is on demand.
    void LoadOneLibEnter(int index);
    // Loads and enters a listed package, on-demand ones included.
    void LoadAndEnterOneBpl(const QString& name);
    // Runs the exit routine of every package that entered, last entered first;
    // each package exits once.
    void LoadLibExit();

    int LibCount() const;
    QString LibName(int index) const;
    // The package's state at the time of asking.
    TPlugInLibObj LibObj(int index) const;
    // Set once a whole-list enter pass ran; cleared by RefreshPlugInLib.
    bool IsEntered() const { return entered_; }
    // For a caller that entered the packages one by one.
    void SetEntered() { entered_ = true; }

    void First();
    void Next();
    bool Eof() const;

    // Asks the module manager to free every loaded package.
    void FreePlugIn();
    // Empties the list, last entry first.
    void ClearBplList();

private:
    friend class TLoadInPackages;

    struct Entry {
        QString name;
        TPlugInLibObj lib;
    };

    // The caller holds the lock. A call into a package may change the list,
    // so entries are looked up again by name after each call.
    int indexOf(const QString& name) const;
    Entry* find(const QString& name);
    bool isInside(int index) const;
    void appendNew(const QString& commaText);
    void loadEntry(QString name);
    // Enters the package when it exports its enter routine.
    void enterEntry(QString name);
    void callEnter(const QString& name, TPlugInRoutine enter);
    // Runs a call into a package; false when it threw, the package then failed.
    template <typename Call>
    bool callPackage(const QString& name, const char* routine, Call&& call);
    void fail(const QString& name, const QString& routine, const QString& message);

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
    int cursor_ = 0;
    std::atomic<bool> entered_{false};
    // Names of the packages whose enter routine ran, in that order.
    QStringList enterOrder_;
};

// The pauses of the background loader, which keep the host responsive while
// it loads: one before it starts, one before and one after each package.
struct TLoaderPauses {
    std::chrono::milliseconds beforeStart{1000};
    std::chrono::milliseconds aroundPackage{100};
};

// The background loader of the plug-in list: loads its packages one by one on
// its own thread, then enters them on the main thread. Create it on the main
// thread; the destructor waits for the thread to end.
class ZORPLUGINTERFACE_EXPORT TLoadInPackages {
public:
    explicit TLoadInPackages(TPlugInPackages& packages, TLoaderPauses pauses = {});
    ~TLoadInPackages();
    TLoadInPackages(const TLoadInPackages&) = delete;
    TLoadInPackages& operator=(const TLoadInPackages&) = delete;

private:
    void Execute();
    void LoadPackages();
    void MainEnterBpl();
    // Runs call on the main thread and waits for it.
    void Synchronize(const std::function<void()>& call);

    TPlugInPackages& packages_;
    const TLoaderPauses pauses_;
    // Lives on the main thread; the thread's synchronised calls go to it.
    QObject mainThreadContext_;
    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

// The lists, each created on first call from the parameter store or its list
// file beside the host program.
ZORPLUGINTERFACE_EXPORT TPlugInPackages* GetSysPlugInPackages();
ZORPLUGINTERFACE_EXPORT TPlugInPackages* GetInitPlugInPackages();
ZORPLUGINTERFACE_EXPORT TPlugInPackages* GetPlugInPackages();
// Re-read the list's sources; nothing when the list does not exist yet.
ZORPLUGINTERFACE_EXPORT void RefreshInitPlugInPackages();
ZORPLUGINTERFACE_EXPORT void RefreshPlugInPackages();
// Starts the background loader when the user wants every package loaded
// after login and none runs yet.
ZORPLUGINTERFACE_EXPORT void CreateLoadInThread();
// The pauses of the loaders CreateLoadInThread starts from now on (tests).
ZORPLUGINTERFACE_EXPORT void SetLoadInThreadPauses(TLoaderPauses pauses);
// Frees the background loader (waiting for it), then the plug-in, init and
// system lists.
ZORPLUGINTERFACE_EXPORT void FreePlugInPackages();

}  // namespace ZorPlugInterface
