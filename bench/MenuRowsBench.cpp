// The main menu's rows over a menu whose first two levels hold 200 items:
// rebuilding both rows (LoadMenuItem, the chosen first-row tab chosen again),
// target at most 5 ms; a repaint of the first row with its four caption
// buttons and the logo, target at most 2 ms. Reading a "CustomButton.cfg" as
// large as it may be, every line of it looked up, target at most 20 ms.
#include "RowsFakes.h"

#include "L2MainMenu/rows/CaptionWindow.h"
#include "L2MainMenu/rows/CustomButtons.h"
#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/rows/ZorMenuPanel.h"
#include "L2MainMenu/tree/MenuTree.h"

#include "palettehub/ParamServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace L2MainMenu;

constexpr int kTopLevelItems = 10;
constexpr int kChildrenEach = 19;  // 10 + 10 x 19 = 200 items in the two rows

class StillWindow : public ICaptionWindow {
public:
    bool IsMaximized() const override { return false; }
    bool IsActive() const override { return true; }
    void ToggleMaximized() override {}
    void Minimize() override {}
    void Close() override {}
    void StartMove() override {}
};

// Top-level groups of children; every fourth child is a group of three.
void FillMenu(QMenu& root)
{
    for (int top = 0; top < kTopLevelItems; ++top) {
        QAction* group = AddChild(root, nullptr, QStringLiteral("菜单%1").arg(top));
        for (int child = 0; child < kChildrenEach; ++child) {
            QAction* item = AddChild(root, group, QStringLiteral("功能%1-%2").arg(top).arg(child));
            if (child % 4 == 0)
                for (int leaf = 0; leaf < 3; ++leaf)
                    AddChild(root, item, QStringLiteral("项目%1").arg(leaf));
        }
    }
}

// The panel shown under a theme, with the host's caption buttons, the second top-level tab chosen.
class ShownRows {
public:
    ShownRows()
    {
        palettehub::ColorThemeServices.set(rowsfixture::RowsTheme());
        params_->SetParamValue(QStringLiteral("主系统"), QStringLiteral("产品号"), QStringLiteral("7"), false);
        ZorPlugInterface::ParamServices.set(params_);
        host_->buttons = rowsfixture::HostCaptionButtons();
        ZorPlugInterface::PlugSystemInfo.set(host_);
        FillMenu(root);
        panel.resize(1280, 78);
        panel.show();
        // Painted only once the window system has shown it.
        QCoreApplication::processEvents();
        panel.LoadMenuItem(root);
        panel.ReloadColorTheme();
        panel.FirstRow().SetTabIndex(1);
        panel.FirstRow().repaint();
    }
    ~ShownRows()
    {
        ZorPlugInterface::PlugSystemInfo.reset();
        ZorPlugInterface::ParamServices.reset();
        palettehub::ColorThemeServices.reset();
    }

    QMenu root;
    TZorMenuPanel panel{std::make_unique<StillWindow>()};

private:
    QTemporaryDir folder_;
    std::shared_ptr<palettehub::TParamServices> params_ =
        std::make_shared<palettehub::TParamServices>(folder_.filePath(QStringLiteral("Product.Suc4")));
    std::shared_ptr<rowsfixture::CaptionHost> host_ = std::make_shared<rowsfixture::CaptionHost>();
};

void BM_MenuRowsLoadMenuItem(benchmark::State& state)
{
    ShownRows rows;
    for (auto _ : state)
        rows.panel.LoadMenuItem(rows.root);
    state.counters["tabs"] = rows.panel.FirstRow().GetTabs().Count() + rows.panel.SecondRow().GetTabs().Count();
    state.counters["shown"] = rows.panel.SecondRow().GetVisibleCount();
}
BENCHMARK(BM_MenuRowsLoadMenuItem)->Unit(benchmark::kMillisecond);

void BM_MenuRowsFirstRowRepaint(benchmark::State& state)
{
    ShownRows rows;
    for (auto _ : state)
        rows.panel.FirstRow().repaint();
}
BENCHMARK(BM_MenuRowsFirstRowRepaint)->Unit(benchmark::kMillisecond);

// Nearly 64 KiB of short lines without a caption: each one's address is that
// of the first line of the empty caption, which there is none of.
void BM_CustomButtonFileAtItsSizeLimit(benchmark::State& state)
{
    QTemporaryDir folder;
    QByteArray lines;
    while (lines.size() < 64 * 1024 - 16)
        lines += "x\n";
    QFile file(folder.filePath(QStringLiteral("CustomButton.cfg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size())
        return state.SkipWithError("cannot write CustomButton.cfg");
    file.close();
    for (auto _ : state) {
        const auto buttons = ReadCustomButtons(folder.path() + u'/', [](const QString&) { return true; });
        benchmark::DoNotOptimize(buttons);
    }
    state.counters["lines"] = double(lines.count('\n'));
}
BENCHMARK(BM_CustomButtonFileAtItsSizeLimit)->Unit(benchmark::kMillisecond);

}  // namespace
