#pragma once

#include <QString>

// The server paths of the information pane's files, below "KTLV\GLZX\". A
// path is built only from plain path components: a board name, code or item
// ID from outside that is anything else (a separator, "..", a drive) gives
// the empty path, so that no path leaves the information folder.
namespace SectorQuotes {

// An industry's news list, or one of its items.
QString IndustryNewsPath(const QString& boardName, const QString& id = {});
// A security's announcement list or one announcement; code is its code number.
QString NoticePath(const QString& code, const QString& id = {});
// A security's report list or one report.
QString ReportPath(const QString& code, const QString& id = {});
// A security's own news list or one of its items, by the kind of security
// (shares, bonds, funds, warrants by their exchange code; indices share one
// list); empty for other securities.
QString SecurityNewsPath(const QString& code, const QString& id = {});

}  // namespace SectorQuotes
