#pragma once

namespace dataserver {

class InfoKinds;

// The announcements of new shares and rights issues ("发行新股与配股") and
// their contents ("发行新股与配股内容"): the listing, the rights issues of the
// company's ex-rights events and the placements of its capital changes.
void addNewIssueKinds(InfoKinds& kinds);

}  // namespace dataserver
