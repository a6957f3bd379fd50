// A feature package for the host's tests: one main-panel page, "测试页面",
// that shows a label in the host's page area.
#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QLabel>
#include <QPointer>

namespace {

using namespace ZorPlugInterface;

const QString packageName = QStringLiteral("HostFixturePage");

// The page's widget is made at the first entry and kept for later ones, so entering again shows
// the same label.
class FixturePage : public TAddressItem {
public:
    FixturePage() : TAddressItem(QStringLiteral("测试页面"), NoHotKey, QStringLiteral("(99)"), false, false) {}
    // The guarded pointer turns null if the label was destroyed elsewhere, so this deletes it once
    // at most.
    ~FixturePage() override { delete page_; }

    void EnterAddress(const QString&) override
    {
        // Also true after the label was destroyed from outside; the page then makes a new one.
        if (!page_)
            page_ = new QLabel(QStringLiteral("测试页面"));
        PlugSystemInfo->ShowFramePage(page_);
        WriteDebug(QStringLiteral("HostFixturePage page shown"));
    }

private:
    QPointer<QLabel> page_;
};

// Held from enter to exit, because the exit needs the same object to unregister it.
std::shared_ptr<FixturePage> page;

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "HostFixturePage";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "3.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInEnter"), [] {
        page = std::make_shared<FixturePage>();
        AddressServices->RegisterAddress(page);
        WriteDebug(QStringLiteral("HostFixturePage entered"));
    });
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInExit"), [] {
        // Unregistering comes before the reset, which would leave a null pointer to pass.
        AddressServices->UnRegisterAddress(page);
        page.reset();
        WriteDebug(QStringLiteral("HostFixturePage exited"));
    });
    return "";
}
