// The main menu's journal at the end of menu loading: 500 kept changes
// replayed onto the loaded menu and the rows rebuilt once, target at most 50 ms.
#include "L2MainMenu/service/L2MainMenuForm.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "palettehub/ParamServices.h"

#include <QAction>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace ZorPlugInterface;
using L2MainMenu::TZorL2MainMenuWL;

constexpr int kGroups = 50;
constexpr int kEntriesPerGroup = 6;

// The menu every start loads: a few groups of the product's template.
void LoadTemplate(TZorL2MainMenuWL& window)
{
    TMenuTaskItems& entries = *window.GetMenuTaskItems();
    QAction* system = entries.Add(nullptr, QStringLiteral("系统"), -1, QString(), false)->MenuItem();
    entries.Add(system, QStringLiteral("配色方案"), 300, QString(), false);
    QAction* stocks = entries.Add(nullptr, QStringLiteral("股票"), -1, QString(), false)->MenuItem();
    entries.Add(stocks, QStringLiteral("我的股票"), 301, QString(), false);
    entries.Add(nullptr, QStringLiteral("资讯"), 302, QString(), false);
}

QString Group(int group)
{
    return QStringLiteral("股票|我的股票|组%1").arg(group);
}

// 500 kept changes of every kind: groups and their entries under
// "股票|我的股票", entries renamed, inserted and deleted, and new top-level
// groups that would each rebuild the rows outside a replay.
void KeepChanges(TZorL2MainMenuWL& window)
{
    for (int group = 0; group < kGroups; ++group) {
        window.MainMenuAddMenu(Group(group), true);
        for (int entry = 0; entry < kEntriesPerGroup; ++entry)
            window.MainMenuAdd(Group(group), QStringLiteral("项 %1").arg(entry), QStringLiteral("分类报价"),
                               QStringLiteral("%1,%2").arg(group).arg(entry), 0, true);
        window.MainMenuMod(Group(group) + QStringLiteral("|项 0"), QStringLiteral("首项"), QStringLiteral("分类报价"),
                           QString(), 0, true);
        window.MainMenuIns(Group(group) + QStringLiteral("|项 3"), QStringLiteral("插入项"), QStringLiteral("分类报价"),
                           QString(), 1, true);
    }
    for (int group = 0; group < 20; ++group)
        window.MainMenuAddMenu(QStringLiteral("自选%1|短线").arg(group), true);
    for (int group = 0; group < 30; ++group)
        window.MainMenuDel(Group(group) + QStringLiteral("|项 5"), true);
}

class StoredJournal {
public:
    StoredJournal()
    {
        UserParamServices.set(params_);
        TZorL2MainMenuWL window(L2MainMenu::MakeMenuRows());
        LoadTemplate(window);
        KeepChanges(window);
        if (window.Journal().Count() != 500)
            throw std::runtime_error("the journal does not hold 500 records");
    }
    ~StoredJournal() { UserParamServices.reset(); }

private:
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> params_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("User.dat")));
};

void BM_ReplayJournalOf500RecordsWithOneRowRebuild(benchmark::State& state)
{
    const StoredJournal stored;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TZorL2MainMenuWL>(L2MainMenu::MakeMenuRows());
        LoadTemplate(*window);
        state.ResumeTiming();

        window->LoadMenuFromDataMeta();
        window->LoadMenuItem();

        state.PauseTiming();
        if (window->Journal().Count() != 500)
            state.SkipWithError("a record did not replay");
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayJournalOf500RecordsWithOneRowRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
