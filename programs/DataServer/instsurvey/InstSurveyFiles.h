#pragma once

#include "dataserver_export.h"

#include "DataServer/instsurvey/InstitutionBook.h"

#include <QByteArray>

namespace dataserver {

class ContentFiles;
class Market;

// The institution reference page's files, of the institutions below
// KTLV\JGDCK\JG\ and of the analysts below KTLV\JGDCK\FXS\, written from
// the InstitutionBook of the clock's trading day, which is made when first
// asked for and kept for the day:
//   0.dat to 3.dat  the ranking by a period's return (0 all periods, 1 to 3
//                   periods I to III): Sequence, OrgName, (analysts:
//                   Researcher, ResearchArea,) NewReportNo (the recent
//                   recommendations), AvgReturn, OldReturn, MidReturn,
//                   LatestReturn (fractions)
//   History.dat     the assessed recommendations: OrgName, (Researcher,)
//                   CodeNum, AvgReturn (the month's gain), PublishDate
//   Latest.dat      the recent ones: OrgName, (Researcher,) CodeNum,
//                   PublishDate, PublishPrice, InvestGrade, PredictMinPrice,
//                   PredictMaxPrice (null when none), OrigDocLink, ID
//   <ID>.dat        a recent one's investment points, the text first
// The market must outlive the files.
DATASERVER_EXPORT void addInstSurveyFiles(ContentFiles& files, const Market& market);

DATASERVER_EXPORT QByteArray rankingFile(const InstitutionBook& book, RankedKind kind, int period);
DATASERVER_EXPORT QByteArray historyFile(const InstitutionBook& book, RankedKind kind);
DATASERVER_EXPORT QByteArray latestFile(const InstitutionBook& book, RankedKind kind);

}  // namespace dataserver
