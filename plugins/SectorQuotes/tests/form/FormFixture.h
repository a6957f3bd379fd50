/*
 * Gives each test a quote form over faked tables, stock services and data centres, with its
 * settings files in a temporary folder. The form and its data module are made at the first call of
 * Form(), so a test can write files before that call. Board() looks a menu item up by its caption,
 * and HoldRows() fills the package by hand where no server answers. On the way out the form goes
 * first and the data module after it.
 */
#pragma once

// The quote form over the package's data module and a small classification:
// Ａ股 (boards 800, 801, 804), 板块 (group 901 with two boards), 港股 (1302),
// the kind 我的自选 (1000, no boards) and 我的股票 (the user modules, 1100).

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/form/FrmSecQuotes.h"
#include "SectorQuotes/package/DataModuleOwner.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "../infopane/InfoPaneFakes.h"
#include "../mystocks/MyStockFakes.h"
#include "../tabs/TabsFakes.h"
#include "ServiceFakes.h"
#include "DataCentreFixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace formtest {

using namespace SectorQuotes;
using namespace Qt::StringLiterals;

inline std::unique_ptr<tabstest::FakeTables> FormTables()
{
    using tabstest::Row;
    auto tables = std::make_unique<tabstest::FakeTables>();
    tables->kinds = std::vector{Row(200, "Ａ股"), Row(900, "板块"), Row(1300, "港股"), Row(1000, "我的自选"),
                                Row(1100, "我的股票")};
    tables->groups[u"200"_s] = {Row(800, "沪深Ａ股"), Row(801, "上证Ａ股"), Row(804, "深证Ａ股")};
    tables->groups[u"900"_s] = {Row(901, "行业板块")};
    tables->boards[901] = tabstest::Boards(2, "行业");
    tables->groups[u"1300"_s] = {Row(1302, "港股主板")};
    return tables;
}

class FormTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so the folder and the assigned services are
    // already in place. The ini file gives the user one module, 模块1.
    FormTest()
    {
        QDir(work.path()).mkpath(u"Config"_s);
        WriteConfig(u"DefineModule_New.ini"_s, "[DefineModuleList]\n模块1=group1\n");
    }
    ~FormTest() override
    {
        // The form works on the data module, so it has to be gone before the module is freed.
        form.reset();
        FreeSectorQuotesDM();
    }

    TFrmSecQuotes& Form()
    {
        if (!form) {
            auto ownedStocks = std::make_unique<mystockfakes::FakeMyStockServices>();
            // The pointer is taken before ownership moves into the services. It is null until
            // Form() has run once, and lasts only as long as the form.
            myStocks = ownedStocks.get();
            TFrmSecQuotesServices services{FormTables(), std::move(ownedStocks),
                                           std::make_shared<infopanetest::FakeCentres>()};
            form = std::make_unique<TFrmSecQuotes>(CreateSectorQuotesDM(), std::move(services));
            form->resize(1035, 578);
            form->show();
        }
        return *form;
    }
    void WriteConfig(const QString& name, const QByteArray& text) const
    {
        // Opening for writing empties a file of the same name. A failed open ends only this
        // function, not the test that called it.
        QFile file(work.filePath(u"Config/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    TCPDataPackage& Package() { return SectorQuotesDM()->CPDataPackage(); }
    // The package holds a board of count codes.
    void HoldRows(int count)
    {
        // The package itself is the lock for its rows. The list is replaced, not extended, and
        // each row holds the same code.
        std::lock_guard guard(Package());
        Package().Rows().FBoardCodeList.assign(std::size_t(count), graphkittest::Pufa);
    }
    // Kinds are searched in menu order and the first match wins. A caption that is nowhere gives
    // null. The call makes the form if there is none yet.
    QAction* Board(const QString& caption)
    {
        for (int kind = 0; kind < Form().KindMenus().Count(); ++kind)
            if (QAction* found = Find(Form().KindMenus().Root(kind), caption))
                return found;
        return nullptr;
    }
    // Depth first: the item itself, then each sub-item with everything below it.
    static QAction* Find(QAction& item, const QString& caption)
    {
        if (item.text() == caption)
            return &item;
        for (QAction* sub : SubItems(item))
            if (QAction* found = Find(*sub, caption))
                return found;
        return nullptr;
    }

    // Declared before assignedPaths, whose initialiser reads its path.
    QTemporaryDir work;
    mystockfakes::FakeMyStockServices* myStocks = nullptr;  // the form's
    graphkittest::DataCentre centre{false};
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path())};
    std::unique_ptr<TFrmSecQuotes> form;
};

}  // namespace formtest
