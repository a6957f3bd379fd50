#include "firebird/Error.h"

#include "firebird/detail/Status.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace firebird {

namespace {

// The engine's own codes of a status vector, in their order.
std::vector<ISC_STATUS> errorCodes(const ISC_STATUS* status)
{
    std::vector<ISC_STATUS> codes;
    for (const ISC_STATUS* cursor = status; *cursor != isc_arg_end;) {
        const ISC_STATUS kind = *cursor++;
        if (kind == isc_arg_gds)
            codes.push_back(*cursor);
        cursor += kind == isc_arg_cstring ? 2 : 1;
    }
    return codes;
}

bool reportsDamage(const std::vector<ISC_STATUS>& codes)
{
    static constexpr ISC_STATUS damage[] = {isc_bad_db_format, isc_db_corrupt,   isc_wrong_ods,
                                            isc_badodsver,     isc_bad_checksum, isc_badpage};
    if (std::find_first_of(codes.begin(), codes.end(), std::begin(damage), std::end(damage)) != codes.end())
        return true;
    // An I/O error that the engine explains in its own words rather than by a
    // system error: the file is shorter than its header says (an empty or
    // cut-off file).
    const auto io = std::find(codes.begin(), codes.end(), isc_io_error);
    return io != codes.end() && std::next(io) != codes.end() && *std::next(io) == isc_random;
}

}  // namespace

Error::Error(const QString& message, Cause cause) : std::runtime_error(message.toStdString()), cause_(cause) {}

QString statusText(const ISC_STATUS* status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

Error statusError(const ISC_STATUS* status)
{
    return Error(statusText(status), reportsDamage(errorCodes(status)) ? Error::Cause::DamagedDatabase : Error::Cause::Other);
}

}  // namespace firebird
