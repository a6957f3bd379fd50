#pragma once

#include "QMXSYShare_export.h"

#include <QString>

#include <memory>
#include <vector>

namespace QMXSYShare {

class TDownProc;

// The download windows that a window (the web window, a show-more window)
// started in the background: each is kept until that window goes, and then
// closed (which stops its transfer) and freed, the last first.
class QMXSYSHARE_EXPORT TDownForms {
public:
    // unit names the starting window's unit in the debug log's lines.
    explicit TDownForms(QString unit);
    ~TDownForms();
    TDownForms(const TDownForms&) = delete;
    TDownForms& operator=(const TDownForms&) = delete;

    // A new download window for the report at url, shown and started in the
    // background (DoDownFile1) and kept here. An error on the way is logged
    // and frees the window.
    void DownloadFile1(const QString& url, const QString& localFile);
    // A new download window that downloads on the main thread (DoDownFile)
    // and is then closed and freed; whether the report arrived. An error on
    // the way is logged, and answers false.
    bool DownloadFile(const QString& url, const QString& localFile);

    int Count() const { return int(FForms.size()); }
    TDownProc& Form(int index) const { return *FForms.at(std::size_t(index)); }

private:
    QString FUnit;
    std::vector<std::unique_ptr<TDownProc>> FForms;
};

}  // namespace QMXSYShare
