#pragma once

#include <QString>

#include <string_view>

// The Qt side of the classification table (QuoteClassification.h), which
// itself stays free of Qt so that it can be a constant table.
namespace ZorCommandKey::classification {

// A caption of the table as a QString.
inline QString captionText(std::u16string_view caption)
{
  return QString::fromUtf16(caption.data(), qsizetype(caption.size()));
}

}  // namespace ZorCommandKey::classification
