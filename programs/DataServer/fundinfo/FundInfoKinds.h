#pragma once

namespace dataserver {

class InfoKinds;

// The packets of the fund information pages, GGJJ\<kind>\<fund code>[\<item>].dat
// for the funds of both exchanges, and the articles GGJJ\<kind>明细\<ID>.dat.
void addFundInfoKinds(InfoKinds& kinds);

}  // namespace dataserver
