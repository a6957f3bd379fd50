#pragma once

namespace dataserver {

class InfoKinds;

// The company news, comment and announcement lists and their details: the
// texts of the news tree's folder of the company (news, research reports and
// announcements), as published by the information moment.
void addCompanyNewsKinds(InfoKinds& kinds);

}  // namespace dataserver
