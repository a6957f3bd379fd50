/*
 * Posts CKTypeOk with 0 to the notice service, or does nothing without one.
 */
#include "SectorQuotes/rows/TableNotice.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

namespace SectorQuotes {

void AnnounceTableOk()
{
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(ZorCommandKey::CKTypeOk, 0);
}

}  // namespace SectorQuotes
