#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qpl {
class TQPLAsynDownFileRole;
}

namespace IntradayChartL2 {

// The window's three file downloads: the news list of the information strip
// (IADDscRelaInfo) and the files of the ICI and linkage indicators
// (IADDscConfIndex, IADDscOutRemark). Each delivers the downloaded file on
// the thread that made this object: the name of the local copy (the server
// file for a stream, which leaves no copy) and its bytes. A local copy that
// cannot be read delivers nothing; failed downloads deliver nothing.
class TInfoDownloads : public QObject {
public:
    using TReceiver = std::function<void(const QString& file, const QByteArray& bytes)>;

    TInfoDownloads(TReceiver relaInfo, TReceiver confIndex, TReceiver outRemark);
    ~TInfoDownloads() override;

    void StartRelaInfo(const QString& serverFile);
    void StartConfIndex(const QString& serverFile);
    void StartOutRemark(const QString& serverFile);

private:
    class TRole;

    std::unique_ptr<TRole> IADDscRelaInfo;
    std::unique_ptr<TRole> IADDscConfIndex;
    std::unique_ptr<TRole> IADDscOutRemark;
};

}  // namespace IntradayChartL2
