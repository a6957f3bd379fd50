#include "host/HostApplication.h"

#include "host/AddressServicesImpl.h"
#include "host/DataServerConnection.h"
#include "host/DefaultFiles.h"
#include "host/DebugServer.h"
#include "host/HotKeyDispatcher.h"
#include "host/LocalAddresses.h"
#include "host/MainWindow.h"
#include "host/ProductMenu.h"
#include "host/ServerAddressList.h"
#include "host/StartPage.h"
#include "host/SystemInfo.h"
#include "host/ThemeAddresses.h"
#include "host/WindowPlacement.h"
#include "host/detail/HostGuard.h"

#include "ZorControl/general/datamodel/DMStructure.h"
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorControl/general/dmgrid/DMGridHeader.h"
#include "ZorControl/general/qplfile/QPLFile.h"
#include "ZorControl/general/qplrole/QPLEh.h"
#include "ZorControl/general/threadpool/ZorThreadPoolSrv.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/login/DownServices.h"
#include "ZorPlugInterface/product/MainParamServices.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/contract/NullServices.h"
#include "ZorPlugInterface/product/ParamService2s.h"
#include "ZorPlugInterface/packages/PackageInit.h"
#include "ZorPlugInterface/packages/PlugInServices.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/SysWorkDataPath.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"

#include "ZorShare100/Folders.h"
#include "ZorShare100/LocalServer.h"

#include "classlib/Application.h"
#include "classlib/Paths.h"
#include "classlib/TerminationSignals.h"
#include "classlib/gui/ApplicationGui.h"

#include "modulekeeper/ModuleKeeper.h"
#include "palettehub/ColorThemeEx.h"
#include "palettehub/ColorThemeInterface.h"

#include <QApplication>
#include <QDir>

#include <functional>

namespace host {

using namespace ZorPlugInterface;

namespace {

const QString applicationUnit = QStringLiteral("HostApplication");

QString paramFileName()
{
    return classlib::zorSoftFolder() + QStringLiteral("/Zor.Suc4");
}

// The settings of the terminal's user, in the work data folder.
QString userParamFileName()
{
    return SysWorkDataPath->GetSysWorkDataPath() + QStringLiteral("UserParam.Suc2");
}

void logFileLocations()
{
    const auto paths = SysWorkDataPath.get();
    WriteDebug(QStringLiteral("System parameters: ") + paramFileName());
    WriteDebug(QStringLiteral("User parameters: ") + userParamFileName());
    WriteDebug(QStringLiteral("Work data folder: ") + paths->GetSysWorkDataPath());
    WriteDebug(QStringLiteral("Work configuration folder: ") + paths->GetSysWorkConfigPath());
}

// The product's folder service is made later, in the framework's order; the
// folders it will name are known now.
DataServerConnection::Folders dataServerFolders()
{
    try {
        const TZorAppSrv product;
        return {product.ProductPath(), product.LogPath(), product.ConfigPath()};
    } catch (const std::exception& error) {
        WriteDebug(QString::fromStdString(error.what()));
        const QString base = classlib::zorSoftFolder();
        return {base, base, base + QStringLiteral("/Config")};
    }
}

// Where the main window stood when the user last closed the terminal.
const QString placementSection = QStringLiteral("主系统");
const QString placementName = QStringLiteral("主窗口位置");

template <typename Body>
void runStep(const QString& routine, Body&& body)
{
    runHostGuarded(applicationUnit, routine, std::forward<Body>(body));
}

}  // namespace

HostApplication::HostApplication()
    : window_(std::make_unique<MainWindow>()),
      debug_(std::make_shared<DebugServer>()),
      systemInfo_(std::make_shared<SystemInfo>(window_.get())),
      addresses_(std::make_shared<AddressServicesImpl>()),
      dataServer_(std::make_unique<DataServerConnection>([](const QString& text) { WriteDebug(text); })),
      startup_(std::make_shared<StartupProgress>()),
      hotKeys_(std::make_unique<HotKeyDispatcher>(window_.get())),
      terminationSignals_(std::make_unique<classlib::TerminationSignals>([this] { requestStop(); }))
{
    classlib::Application::setMainForm(window_.get());
}

HostApplication::~HostApplication()
{
    shutdown();
}

QStringList HostApplication::packageFolders()
{
    QStringList folders = qEnvironmentVariable("ZOR_PACKAGE_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    const QString programFolder = ZorShare100::AppPath();
    folders << QDir::cleanPath(programFolder + QStringLiteral("../lib")) << QDir::cleanPath(programFolder)
            << QDir::cleanPath(programFolder + QStringLiteral("plugins"));
    return folders;
}

void HostApplication::start()
{
    started_ = true;
    assignServices();
    installDefaultFiles();
    prepareProductMenu();
    // Before any database is opened, which a server left running by a killed
    // terminal may still hold.
    startDataServer();
    startPackageFramework();
    enterSystemList();
    followDataInitialisation();
    if (!logIn()) {
        requestStop();
        return;
    }
    startKeyWizard();
    enterStartPage();
    showMainWindow();
    qApp->installEventFilter(hotKeys_.get());
}

// The parameter store comes first: the package framework reads it while it
// starts. The debug service follows, since every later step may write to it.
void HostApplication::assignServices()
{
    ParamServices.set(std::make_shared<TMainParamServices>(paramFileName()));
    SysWorkDataPath.set(std::make_shared<TSysWorkDataPath>(QString(), QStringLiteral("ZorSoft\\")));
    DebugServers.set(debug_);
    logFileLocations();
    PlugSystemInfo.set(systemInfo_);
    AddressServices.set(addresses_);
    numberDefaultHotKeyAddresses();
    numberDefaultKeyCommandAddresses();
    RegisterThemeAddresses(*addresses_);
    ServerAddressListServices.set(std::make_shared<ServerAddressList>());
    Startup.set(startup_);
    WaitProgessOp.set(std::make_shared<TDefPWaitForm>());
    WaitSOp.set(std::make_shared<TDefWait>());
    NoDataWaitOp.set(std::make_shared<TNoDataWaitForm>());
    MessageOutOp.set(std::make_shared<TDefMessageForm>());
    ProxyInfo.set(std::make_shared<TProxyInfo>());
    assignThemeServices();
}

void HostApplication::assignThemeServices()
{
    palettehub::SetThemeLog([](const QString& text) { WriteDebug(text); });
    palettehub::ColorThemeServices.set(std::make_shared<palettehub::TColorTheme>());
    WriteDebug(QStringLiteral("Theme folder: ") + palettehub::ThemeFolder());
}

// On the first start, and whenever the user removed one, the shipped local
// files are copied into the folders the packages read them from; a file that
// is there already is never replaced.
void HostApplication::installDefaultFiles()
{
    const QString shipped = shippedDefaultsFolder();
    const std::pair<QString, QString> trees[] = {
        {shipped + QStringLiteral("/system"), systemInfo_->GetSysPath()},
        {shipped + QStringLiteral("/work"), SysWorkDataPath->GetSysWorkDataPath()},
    };
    for (const auto& [from, to] : trees) {
        const InstalledFiles files = installMissingFiles(from, to);
        for (const QString& installed : files.installed)
            WriteDebug(QStringLiteral("Installed the default file ") + to + installed);
        for (const QString& failed : files.failed)
            WriteDebug(QStringLiteral("Could not install the default file ") + failed);
    }
}

// The parameter service reads the theme lists while the package framework
// starts; the login loads the template.
void HostApplication::prepareProductMenu()
{
    runStep(QStringLiteral("prepareProductMenu"), [this] {
        const QString templateFile = systemInfo_->GetSysPath() + QStringLiteral("Config/MenuTemplate.dat");
        for (const QString& name : InstallProductMenu(*ParamServices.get(), templateFile))
            WriteDebug(QStringLiteral("The product's parameters gained the default ") + name);
        NumberMenuTemplate(*ParamServices.get(), *addresses_);
    });
}

// Before any package registers its pages, which take the numbers given here.
void HostApplication::numberDefaultHotKeyAddresses()
{
    const DefaultHotKeyList list = ReadDefaultHotKeys(ZorShare100::AppPath() + QStringLiteral("DefaultHotKeys.txt"));
    for (const QString& line : list.rejected)
        WriteDebug(QStringLiteral("Default hot key ignored: ") + line);
    defaultHotKeys_ = list.hotKeys;
    NumberDefaultAddresses(defaultHotKeys_, *addresses_);
}

void HostApplication::seedHotKeyTable()
{
    if (THotKeyItems* manager = GetHotKeyManage())
        SeedEmptyHotKeyTable(defaultHotKeys_, *addresses_, *manager);
}

// After the hot keys' names, so that their numbers stay as they were.
void HostApplication::numberDefaultKeyCommandAddresses()
{
    const QString fileName = ZorShare100::AppPath() + QStringLiteral("DefaultKeyPilot.txt");
    const DefaultKeyCommandList list = ReadDefaultKeyCommands(fileName);
    for (const QString& line : list.rejected)
        WriteDebug(QStringLiteral("Typing command ignored: ") + line);
    if (list.commands.empty())
        WriteDebug(QStringLiteral("No typing commands in ") + fileName);
    defaultKeyCommands_ = list.commands;
    NumberDefaultAddresses(defaultKeyCommands_, *addresses_);
}

void HostApplication::seedKeyPilotList()
{
    switch (SeedKeyPilotList(defaultKeyCommands_, *addresses_)) {
    case KeyPilotListSeed::Made:
        WriteDebug(QStringLiteral("Made the key-process list %1 with %2 typing commands")
                       .arg(ZorShare100::ProgramFileSavePath(keyPilotListFile))
                       .arg(defaultKeyCommands_.size()));
        break;
    case KeyPilotListSeed::Failed:
        WriteDebug(QStringLiteral("Could not write the key-process list ") +
                   ZorShare100::ProgramFileSavePath(keyPilotListFile));
        break;
    case KeyPilotListSeed::Kept:
    case KeyPilotListSeed::Nothing:
        break;
    }
}

// The code tables are filled at the login; the wizard lists them when it is
// made, and the market-data centre has it reload them after each rebuild.
void HostApplication::startKeyWizard()
{
    runStep(QStringLiteral("startKeyWizard"), [this] {
        if (QString error; !keyWizard_.start(modulekeeper::moduleKeeper(), &error)) {
            WriteDebug(QStringLiteral("No keyboard wizard: ") + error);
            return;
        }
        WriteDebug(QStringLiteral("Keyboard wizard started"));
        registerKeyWizardPages();
        hotKeys_->setTypedCharacterReceiver([this](char32_t character) { return keyWizard_.inputKey(character); });
    });
}

void HostApplication::registerKeyWizardPages()
{
    const QString fileName = ZorShare100::AppPath() + QStringLiteral("KeyWizardPages.txt");
    const KeyWizardPageList list = ParseKeyWizardPages(ReadListFile(fileName));
    for (const QString& line : list.rejected)
        WriteDebug(QStringLiteral("Key wizard page ignored: ") + line);
    if (list.addressNames.isEmpty())
        WriteDebug(QStringLiteral("No pages for the codes typed in the keyboard wizard in ") + fileName);
    if (const auto keyCodes = KeyCodeServices.get())
        RegisterKeyWizardPages(list.addressNames, *addresses_, *keyCodes);
    else
        WriteDebug(QStringLiteral("The keyboard wizard assigned no key-code service"));
}

void HostApplication::ensureAColorSet()
{
    // Without configured sets the terminal still paints with the shipped black one.
    const auto themes = palettehub::ColorThemeServices.get();
    if (themes && themes->GetColorSetCount() == 0 && !themes->AddColorSet(palettehub::ShippedColorSets().front()))
        WriteDebug(QStringLiteral("No colour set could be loaded from ") + palettehub::ThemeFolder());
}

void HostApplication::ensureAFontSet()
{
    // Without the user's own font configuration the pages take the shipped fonts.
    const auto themes = palettehub::ColorThemeServices.get();
    if (themes && themes->GetFontSetCount() == 0 && !themes->AddFontSet(palettehub::ShippedFontSets().front()))
        WriteDebug(QStringLiteral("No font set could be loaded from ") + palettehub::ThemeFolder());
}

// The data-model framework's record families, its two roles and the shared
// header pictures, as the control library's units set them up.
void HostApplication::startDataModelFramework()
{
    runStep(QStringLiteral("InitDMStructure"), [] { ZorControl::InitDMStructure(); });
    runStep(QStringLiteral("QPLEhInit"), [] { ZorControl::QPLEhInit(); });
    runStep(QStringLiteral("QPLFileInit"), [] { ZorControl::QPLFileInit(); });
    runStep(QStringLiteral("TCustomGridHeader.Init"), [] { ZorControl::TCustomGridHeader::Init(); });
}

void HostApplication::stopDataModelFramework()
{
    runStep(QStringLiteral("TCustomGridHeader.UnInit"), [] { ZorControl::TCustomGridHeader::UnInit(); });
    runStep(QStringLiteral("QPLFileUnInit"), [] { ZorControl::QPLFileUnInit(); });
    runStep(QStringLiteral("QPLEhUnInit"), [] { ZorControl::QPLEhUnInit(); });
}

void HostApplication::startPackageFramework()
{
    modulekeeper::moduleKeeper().setSearchFolders(packageFolders());
    runStep(QStringLiteral("InitZorPlugInterface"), [] { InitZorPlugInterface(); });
    runStep(QStringLiteral("seedHotKeyTable"), [this] { seedHotKeyTable(); });
    runStep(QStringLiteral("seedKeyPilotList"), [this] { seedKeyPilotList(); });
    runStep(QStringLiteral("InitUserBehaviorProc"), [] { InitUserBehaviorProc(); });
    runStep(QStringLiteral("ThreadPoolSrvInit"), [] { ZorControl::ThreadPoolSrvInit(); });
    startDataModelFramework();
    // The user database lives in the work data folder, assigned with the services above.
    runStep(QStringLiteral("DataProcDmInit"), [] { DataProcDmInit(); });
    runStep(QStringLiteral("UserParamServices"),
            [] { UserParamServices.set(std::make_shared<TParamService2s>(userParamFileName())); });
    runStep(QStringLiteral("DownServicesInit"), [] { DownServicesInit(); });
    // The sets the theme lists name; the menu service is still the null one
    // here, and the product's menu template offers the shipped sets.
    runStep(QStringLiteral("LoadColorThemes"), [] {
        if (const auto params = std::dynamic_pointer_cast<IMainPlugInParamServices>(ParamServices.get()))
            params->LoadColorThemes();
    });
    runStep(QStringLiteral("LoadFontThemes"), [] {
        if (const auto params = std::dynamic_pointer_cast<IMainPlugInParamServices>(ParamServices.get()))
            params->LoadFontThemes();
    });
    runStep(QStringLiteral("ensureAColorSet"), [this] { ensureAColorSet(); });
    runStep(QStringLiteral("ensureAFontSet"), [this] { ensureAFontSet(); });
    runStep(QStringLiteral("MakeNoticPublicThread"), [] { MakeNoticPublicThread(); });
    if (!CreateZorCurSrv())
        WriteDebug(QStringLiteral("CreateZorCurSrv failed: the product folders could not be made, nothing is logged"));
    dataServer_->connect();
}

void HostApplication::startDataServer()
{
    QString error;
    if (!dataServer_->start(dataServerFolders(), &error)) {
        WriteDebug(QStringLiteral("No data server: ") + error);
    } else if (const std::optional<qint64> process = dataServer_->localServerProcess()) {
        WriteDebug(QStringLiteral("Started the local data server (process %1)").arg(*process));
        pointWebAddressesAtLocalServer();
    }
}

// The shipped web addresses lead to the local server, whose HTTP port is a
// new one at every start; installDefaultFiles() has run. Pages whose settings
// name no address of their own fall back on that server.
void HostApplication::pointWebAddressesAtLocalServer()
{
    const std::optional<QString> base = dataServer_->localHttpBase();
    if (!base)
        return;
    WriteDebug(QStringLiteral("The local data server's web pages: ") + *base);
    ZorShare100::SetLocalServerHttpBase(*base);
    for (const QString& name : {QStringLiteral("WebInfo.txt"), QStringLiteral("skinInfo.txt")}) {
        const QString file = classlib::localPath(SysWorkDataPath->GetSysWorkConfigPath() + name);
        QString error;
        if (!moveLocalAddresses(file, *base, &error))
            WriteDebug(QStringLiteral("Could not point the web addresses of %1 at the local data server: %2")
                           .arg(file, error));
    }
}

void HostApplication::enterSystemList()
{
    runStep(QStringLiteral("LoadSysPlugIn"), [] {
        TPlugInPackages* packages = GetSysPlugInPackages();
        packages->LoadPlugIn(nullptr, true);
        packages->LoadLibEnter(true);
    });
}

// The login window loads and enters the init list once the user is in, and
// starts what follows a login.
bool HostApplication::logIn()
{
    startup_->finish(nullptr);
    bool loggedIn = false;
    runStep(QStringLiteral("Login"), [&loggedIn] {
        if (const auto login = LoginUserInfo.get())
            loggedIn = login->Login(true);
    });
    WriteDebug(loggedIn ? QStringLiteral("Logged in") : QStringLiteral("Not logged in: closing"));
    return loggedIn;
}

void HostApplication::enterStartPage()
{
    const QString fileName = ZorShare100::AppPath() + QStringLiteral("StartPage.txt");
    EnterStartPage(ParseStartPage(ReadListFile(fileName)), *addresses_);
}

// The page in front was entered before the data centres had their code
// lists (the first page), or they have just started a new trading day: it
// asks again for its data once they have finished initialising.
void HostApplication::followDataInitialisation()
{
    dataInitialised_ = std::make_unique<ZorControl::TAsynDownDataNoticeRole>();
    dataInitialised_->SetChangeKey(ZorCommandKey::CKCSH);
    dataInitialised_->SetOnDataChange([this](QObject*, qint32 initialising) {
        if (initialising == 0)
            runStep(QStringLiteral("ReenterMainPanelPage"), [this] { addresses_->ReenterMainPanelPage(); });
    });
    dataInitialised_->SetActive(true);
}

// The window comes back where the user left it; the first time it fills the screen.
void HostApplication::showMainWindow()
{
    std::optional<WindowPlacement> saved;
    if (const auto params = UserParamServices.get())
        saved = PlacementOfText(params->GetParamValue(placementSection, placementName));
    const WindowPlacement placement = PlacementToShow(saved, CurrentScreenAreas());
    WriteDebug((saved ? QStringLiteral("Main window placed as last closed: ")
                      : QStringLiteral("Main window placed to fill the screen: ")) +
               PlacementText(placement));
    ShowPlaced(*window_, placement);
    windowShown_ = true;
}

void HostApplication::saveMainWindowPlacement()
{
    const auto params = UserParamServices.get();
    if (!windowShown_ || !params)
        return;
    runStep(QStringLiteral("saveMainWindowPlacement"), [&] {
        params->SetParamValue(placementSection, placementName, PlacementText(PlacementOf(*window_)), true);
    });
}

void HostApplication::requestStop()
{
    stopRequested_ = true;
    systemInfo_->setExit();
    // exit, not quit: a stop may come while the login window runs its own
    // event loop, before the application's loop has started.
    QCoreApplication::exit(0);
}

void HostApplication::shutdown()
{
    if (!started_ || stopped_)
        return;
    stopped_ = true;
    saveMainWindowPlacement();
    systemInfo_->setExit();
    classlib::Application::terminate();
    dataInitialised_.reset();
    exitPackages();
    runStep(QStringLiteral("ThreadPoolSrvFinal"), [] { ZorControl::ThreadPoolSrvFinal(); });
    stopDataModelFramework();
    runStep(QStringLiteral("FreeNoticPublicThread"), [] { FreeNoticPublicThread(); });
    dataServer_->close();
    dropPackageObjects();
    stopPackageFramework();
}

// Packages leave in the reverse order of the lists' entry.
void HostApplication::exitPackages()
{
    for (TPlugInPackages* packages : {GetPlugInPackages(), GetInitPlugInPackages(), GetSysPlugInPackages()})
        runStep(QStringLiteral("LoadLibExit"), [packages] { packages->LoadLibExit(); });
}

// Whatever the packages left with the host (address items, pages in the main
// window) goes while their code is still loaded.
void HostApplication::dropPackageObjects()
{
    addresses_->Clear();
    classlib::Application::setMainForm(nullptr);
    window_.reset();
}

// The final routine frees the lists (the background loader first, and with
// the lists the packages) and releases the service variables.
void HostApplication::stopPackageFramework()
{
    runStep(QStringLiteral("FinalZorPlugInterface"), [] { FinalZorPlugInterface(); });
    modulekeeper::moduleKeeper().FreeAllModules();
}

}  // namespace host
