#pragma once

// A notice bus that keeps every pause and resume.
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <vector>

namespace IntradayChartL2Test {

class RecordingNoticeBus : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey, qint32) override {}
    bool GetActive() override { return active; }
    void SetActive(bool value) override
    {
        active = value;
        changes.push_back(value);
    }

    bool active = true;
    std::vector<bool> changes;  // every SetActive, in order
};

}  // namespace IntradayChartL2Test
