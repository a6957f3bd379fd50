#pragma once

#include "NewsCommon_export.h"

#include <QPixmap>

#include <map>

// The pictures of the information windows. Main thread only.
namespace NewsCommon {

class NEWSCOMMON_EXPORT TdmImg {
public:
    // The navigation trees' state pictures of a leaf and of a group.
    static constexpr int LeafImage = 152;
    static constexpr int GroupImage = 153;
    static constexpr int ImageSize = 16;

    TdmImg();

    // The picture at the index; a null picture for one the list does not hold.
    QPixmap Image(int index) const;

private:
    std::map<int, QPixmap> ImgList;
};

// The process's picture module; null until CreateDmImg.
NEWSCOMMON_EXPORT TdmImg* dmImg();
// Makes the module when there is none.
NEWSCOMMON_EXPORT void CreateDmImg();
NEWSCOMMON_EXPORT void FreeDmImg();

}  // namespace NewsCommon
