#pragma once

#include "ZorPlugInterface/database/SchemaScripts.h"

// The fixed security classification (ZorCommandKey's QuoteClassification) in
// the user database before the first login: the kinds and groups in
// MAINCODETYPE and the fixed board rows in MAINCODETYPELIST. A row the
// database has already (the same main and sub type id) is left as it is, so a
// database the data centre has filled keeps its rows. The market's boards and
// every membership come with the login.
namespace ZorPlugInterface::detail {

TSchemaScript ClassificationScript(int version);

}  // namespace ZorPlugInterface::detail
