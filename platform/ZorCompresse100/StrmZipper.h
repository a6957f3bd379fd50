#pragma once

#include "ZorCompresse100_export.h"

#include "ZorCompresse100/CompressedStreams.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace ZorCompresse100 {

// The length-prefixed form (see CompressedStreams.h) made a piece of the
// source at a time, so that compressing a long source can be spread over
// several turns of work; the bytes are those the whole source gives at once.
class ZORCOMPRESSE100_EXPORT StrmZipper {
public:
    // For a source of size bytes in all; throws as ZipStrm does.
    explicit StrmZipper(qsizetype size, TCompressionLevel level = TCompressionLevel::clFastest);
    ~StrmZipper();
    StrmZipper(const StrmZipper&) = delete;
    StrmZipper& operator=(const StrmZipper&) = delete;

    // The next piece of the source; the pieces add up to its size at most.
    void add(QByteArrayView piece);
    // The form, once every piece was added; empty for an empty source.
    QByteArray finish();

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace ZorCompresse100
