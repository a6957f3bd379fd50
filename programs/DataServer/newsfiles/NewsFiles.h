#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <optional>

namespace dataserver {

class ContentFiles;
class Market;
struct NewsSubject;
enum class NewsTopic : quint64;
struct Security;

// The news, announcement and report trees the terminal downloads, below
// KTLV\GLZX\, and the industry list KTLV\XWZX\行业经济\NewHYList.Dat.
DATASERVER_EXPORT void addNewsFiles(ContentFiles& files, const Market& market);

// The file of the news tree at the case-folded components below KTLV\GLZX\,
// its lists and items those published by now; nothing for a path that names
// no file.
DATASERVER_EXPORT std::optional<QByteArray> newsTreeFile(const Market& market, const QStringList& components,
                                                         const QDateTime& now);

// Whose texts of the topic a security's folder of the news tree holds (the
// information pages show the same texts); nothing for a security no folder
// serves.
DATASERVER_EXPORT std::optional<NewsSubject> securityNewsSubject(const Market& market, NewsTopic topic,
                                                                 const Security& security);

// Whose texts the index folder of the news tree holds: the whole market's.
DATASERVER_EXPORT NewsSubject marketNewsSubject();

// The new-industry boards: IndustryCode (the board's old sub id, the name the
// terminal gives its folder in the tree), IndustryName and HYSecuCode (the
// board's index).
DATASERVER_EXPORT QByteArray industryListFile(const Market& market);

}  // namespace dataserver
