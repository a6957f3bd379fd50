#pragma once

namespace dataserver {

class InfoKinds;

// The results summary ("业绩简报\<code>\<period>"): for one kind of report (1
// first quarter, 2 half year, 3 third quarter, 4 annual) a record a year,
// newest first, of the reports published since the listing, from the
// accounts the company tables show. Net profits are in hundreds of millions
// of yuan (亿元).
void addResultsSummaryKind(InfoKinds& kinds);

}  // namespace dataserver
