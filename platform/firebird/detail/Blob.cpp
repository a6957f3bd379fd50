/*
 * Moves whole blobs between memory and the database, one segment at a time. Both functions open a
 * handle within the caller's transaction, loop over the segments and close the handle; an
 * exception on the way leaves it to BlobHandle to cancel. Rows and parameters carry a blob's id,
 * not its content.
 */
#include "firebird/detail/Blob.h"

#include "firebird/Connection.h"
#include "firebird/Transaction.h"
#include "firebird/detail/Status.h"

#include <algorithm>

namespace firebird {

namespace {

// Segment lengths travel as unsigned short, so this must stay below 65536.
constexpr unsigned short SegmentSize = 32768;

// An open blob; cancelled (a new one discarded) unless closed.
class BlobHandle {
public:
    BlobHandle() = default;
    ~BlobHandle()
    {
        if (FHandle) {
            ISC_STATUS_ARRAY status{};
            isc_cancel_blob(status, &FHandle);
        }
    }
    BlobHandle(const BlobHandle&) = delete;
    BlobHandle& operator=(const BlobHandle&) = delete;

    isc_blob_handle* get() { return &FHandle; }

    void close()
    {
        ISC_STATUS_ARRAY status{};
        // A successful close zeroes the handle, so the destructor then has nothing to cancel.
        if (isc_close_blob(status, &FHandle))
            throw statusError(status);
    }

private:
    isc_blob_handle FHandle = 0;
};

}  // namespace

QByteArray readBlob(Transaction& transaction, ISC_QUAD id)
{
    ISC_STATUS_ARRAY status{};
    BlobHandle blob;
    if (isc_open_blob2(status, transaction.connection().handle(), transaction.handle(), blob.get(), &id, 0, nullptr))
        throw statusError(status);
    QByteArray content;
    char segment[SegmentSize];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(status, blob.get(), &length, SegmentSize, segment);
        // isc_segment means that the segment is longer than the buffer: this part is kept and the
        // next call brings the rest.
        if (result != 0 && result != isc_segment) {
            if (result == isc_segstr_eof)
                break;
            throw statusError(status);
        }
        content.append(segment, length);
    }
    blob.close();
    return content;
}

ISC_QUAD writeBlob(Transaction& transaction, const QByteArray& content)
{
    ISC_STATUS_ARRAY status{};
    BlobHandle blob;
    ISC_QUAD id{};
    if (isc_create_blob2(status, transaction.connection().handle(), transaction.handle(), blob.get(), &id, 0,
                         nullptr)) {
        throw statusError(status);
    }
    for (qsizetype written = 0; written < content.size();) {
        // For 70000 bytes the segments are 32768, 32768 and 4464 long. Empty content skips the
        // loop and still yields a blob, an empty one.
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(SegmentSize, content.size() - written));
        if (isc_put_segment(status, blob.get(), length, content.constData() + written))
            throw statusError(status);
        written += length;
    }
    // Must come before the id is handed out, since a blob that is not closed gets cancelled and
    // discarded.
    blob.close();
    return id;
}

}  // namespace firebird
