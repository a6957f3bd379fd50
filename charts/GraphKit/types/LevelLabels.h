#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace GraphKit {

using TLevelLabels = std::array<QStringView, 10>;

// The level labels of the buy and the sell side, ten deep; the order-queue
// hint labels the first seven only.
inline constexpr TLevelLabels B_NUMS = {u"买①", u"买②", u"买③", u"买④", u"买⑤",
                                        u"买⑥", u"买⑦", u"买⑧", u"买⑨", u"买⑩"};
inline constexpr TLevelLabels S_NUMS = {u"卖①", u"卖②", u"卖③", u"卖④", u"卖⑤",
                                        u"卖⑥", u"卖⑦", u"卖⑧", u"卖⑨", u"卖⑩"};

// The label of a level (0 the first); a level past the tenth has no label but
// is still shown.
inline QString LevelLabel(const TLevelLabels& labels, std::size_t level)
{
    return level < labels.size() ? labels[level].toString() : QString();
}

}  // namespace GraphKit
