#pragma once

#include "GraphKit/datamodule/DefineManager.h"

#include <QObject>

#include <vector>

namespace graphkittest {

// A chart window that keeps the module kinds posted to it.
class KindRecorder : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != GraphKit::ChartModuleChangeEventType)
            return QObject::event(event);
        kinds.push_back(int(static_cast<GraphKit::TChartModuleChangeEvent*>(event)->wParam()));
        return true;
    }

    std::vector<int> kinds;
};

}  // namespace graphkittest
