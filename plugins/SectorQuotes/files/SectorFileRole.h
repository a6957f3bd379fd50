#pragma once

#include "qpl/FileRole.h"

#include <QString>

#include <atomic>
#include <optional>

namespace SectorQuotes {

// How one download role of the quote tables is set up; the roles differ only
// in their name, whether the file arrives as bytes and the local folder kind.
struct TSectorFileRoleSettings {
    QString ComponentName;
    bool IsStream = true;
    std::optional<qpl::TLocalDirType> LocalDirType = std::nullopt;  // none: the framework's default
};

// A file-download role of the quote tables, with the settings all of them
// share (no tips, waits of 500 and 20000 ms, compressed transfer, default
// path "\").
class TSectorFileRole : public qpl::TQPLAsynDownFileRole {
public:
    // 88 marks a role whose file has arrived at least once.
    static constexpr int FileArrived = 88;

    explicit TSectorFileRole(const TSectorFileRoleSettings& settings);
    ~TSectorFileRole() override;
    TSectorFileRole(const TSectorFileRole&) = delete;
    TSectorFileRole& operator=(const TSectorFileRole&) = delete;

    // Free for the owner; read by the page commands, written by the events.
    int Tag() const { return tag_.load(); }
    void SetTag(int value) { tag_.store(value); }

private:
    std::atomic<int> tag_{0};
};

}  // namespace SectorQuotes
