#pragma once

#include "QuoteStore_export.h"

#include "qpl/FileRole.h"

#include <QString>

#include <memory>

namespace QuoteStore {

// The file role of a name with its settings (wait tips, wait start and
// time-out, compression, stream, local folder kind, channel): one of
// HQFile_QG, HQFile_Account, ZX_Account, ZX_DscMinKLine, ZX_DscReal,
// ZX_DscNow, ZX_DscKLine, ZX_RedGreenFore, QPL_StockRelaFile,
// QPL_HQ_HisRealFile, QPL_HQ_AhHisRealFile, QPL_HQ_SortFile,
// QPL_HQ_AccountEPSFile, QPL_HQ_AccountOne. The area that downloads attaches
// its events; a class that derives from the role applies the settings with
// ApplyFileRoleSettings instead.
// Both throw std::out_of_range for any other name.
QUOTESTORE_EXPORT std::unique_ptr<qpl::TQPLAsynDownFileRole> MakeFileRole(const QString& name);
QUOTESTORE_EXPORT void ApplyFileRoleSettings(qpl::TQPLAsynDownFileRole& role, const QString& name);

// From here on no event of the role runs; waits for one running (except the
// caller's own). The module stops every area's file roles this way before
// any of its members goes.
QUOTESTORE_EXPORT void StopFileRoleEvents(qpl::TQPLAsynDownFileRole& role);

}  // namespace QuoteStore
