#pragma once

#include "host_export.h"

#include "host/DefaultHotKeys.h"
#include "host/KeyPilotList.h"
#include "host/KeyWizard.h"

#include <QStringList>

#include <memory>

namespace classlib {
class TerminationSignals;
}
namespace ZorControl {
class TAsynDownDataNoticeRole;
}

// Errors: the services the host implements keep the design's conventions;
// its own start-up answers false with the reason in a QString* error, and a
// failing start-up step is reported to DebugServers and skipped.
namespace host {

class AddressServicesImpl;
class DataServerConnection;
class DebugServer;
class HotKeyDispatcher;
class MainWindow;
class StartupProgress;
class SystemInfo;

// The terminal host: assigns the services it implements, starts the package
// framework, loads and enters the system list, logs the user in (which
// enters the init list), starts the keyboard wizard and shows the main window;
// at shutdown it lets the packages exit and unloads them, in that order.
//
// SIGTERM and SIGINT end the event loop like closing the main window does.
class HOST_EXPORT HostApplication {
public:
    // Needs the QApplication.
    HostApplication();
    // Shuts down when started and not shut down yet.
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // After start-up the start page is entered (see StartPage.h), so that
    // the terminal opens on a page rather than an empty area.
    void start();
    // Once a termination signal arrived; the event loop need not run then.
    bool stopRequested() const { return stopRequested_; }
    void shutdown();

    // Where packages are looked for: the folders of $ZOR_PACKAGE_PATH, then
    // the program's ../lib, its own folder and its plugins folder.
    static QStringList packageFolders();

private:
    void assignServices();
    void assignThemeServices();
    void installDefaultFiles();
    void prepareProductMenu();
    void numberDefaultHotKeyAddresses();
    void seedHotKeyTable();
    void numberDefaultKeyCommandAddresses();
    void seedKeyPilotList();
    void startKeyWizard();
    void registerKeyWizardPages();
    void ensureAColorSet();
    void ensureAFontSet();
    void startDataServer();
    void pointWebAddressesAtLocalServer();
    void startPackageFramework();
    void startDataModelFramework();
    void stopDataModelFramework();
    void enterSystemList();
    bool logIn();
    void enterStartPage();
    void showMainWindow();
    void saveMainWindowPlacement();
    void followDataInitialisation();
    void exitPackages();
    void dropPackageObjects();
    void stopPackageFramework();
    void requestStop();

    std::unique_ptr<MainWindow> window_;
    std::shared_ptr<DebugServer> debug_;
    std::shared_ptr<SystemInfo> systemInfo_;
    std::shared_ptr<AddressServicesImpl> addresses_;
    std::unique_ptr<DataServerConnection> dataServer_;
    std::shared_ptr<StartupProgress> startup_;
    std::unique_ptr<HotKeyDispatcher> hotKeys_;
    std::vector<DefaultHotKey> defaultHotKeys_;
    std::vector<DefaultKeyCommand> defaultKeyCommands_;
    KeyWizardPackage keyWizard_;
    std::unique_ptr<ZorControl::TAsynDownDataNoticeRole> dataInitialised_;
    std::unique_ptr<classlib::TerminationSignals> terminationSignals_;
    bool started_ = false;
    bool windowShown_ = false;
    bool stopRequested_ = false;
    bool stopped_ = false;
};

}  // namespace host
