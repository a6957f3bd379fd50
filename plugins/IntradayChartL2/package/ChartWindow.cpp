/*
 * Owns the single chart window and the factory that makes it; callers get borrowed pointers that
 * FreeChartWindow invalidates.
 */
#include "IntradayChartL2/package/ChartWindow.h"

#include <utility>

namespace IntradayChartL2 {
namespace {

TChartWindowFactory& Factory()
{
    // Built on first use, so a factory can be registered even during static initialisation.
    static TChartWindowFactory factory;
    return factory;
}

std::unique_ptr<IChartWindow>& Window()
{
    static std::unique_ptr<IChartWindow> window;
    return window;
}

}  // namespace

void SetChartWindowFactory(TChartWindowFactory factory)
{
    Factory() = std::move(factory);
}

IChartWindow* IntradayChartL2WL()
{
    return Window().get();
}

IChartWindow* CreateChartWindow()
{
    // An existing window is kept, even after the factory has changed.
    if (!Window() && Factory())
        Window() = Factory()();
    return Window().get();
}

void FreeChartWindow()
{
    Window().reset();
}

}  // namespace IntradayChartL2
