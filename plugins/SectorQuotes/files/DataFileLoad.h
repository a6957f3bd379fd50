#pragma once

#include "ZorCommandKey/HqCommandType.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace classlib {
class ClientDataSet;
}
namespace ZorControl {
class TThreadClientDataSet;
}

namespace SectorQuotes {

// The data files that the data module reads itself, each with the fields the
// tables take from it.
enum class TDataFileKind { QQIndex, HkStock, Futu, Fore, Predict, InvestRate };
const QStringList& DataFileFields(TDataFileKind kind);

// Whether a receive event loads its data set: always for a freshly received
// file; for a local file that is already the newest, or a failed download,
// only while the data set holds nothing.
bool NeedReLoadData(ZorCommandKey::GETFILEERROR Error, const classlib::ClientDataSet& DataSet);

// Replace DataSet, with its lock held, by the data packet of a file or of
// received bytes. A missing file (or null bytes) changes nothing. A packet
// that does not read, or lacks a field of its kind, is reported to
// DebugServers and leaves DataSet as it was. True when DataSet was replaced.
bool LoadDataFromFile(const QString& fileName, ZorControl::TThreadClientDataSet& DataSet,
                                          TDataFileKind kind);
bool LoadDataFromStream(QByteArrayView stream, ZorControl::TThreadClientDataSet& DataSet,
                                            TDataFileKind kind);

}  // namespace SectorQuotes
