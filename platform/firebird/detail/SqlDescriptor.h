#pragma once

#include <ibase.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace firebird {

// The engine's type of a variable (SQL_TEXT, SQL_LONG, ...) without the nullable bit.
inline short sqlTypeOf(const XSQLVAR& var)
{
    return static_cast<short>(var.sqltype & ~1);
}

// The bytes a value of the variable's type occupies; VARCHAR carries its length first.
inline int storageSizeOf(const XSQLVAR& var)
{
    return var.sqllen + (sqlTypeOf(var) == SQL_VARYING ? static_cast<int>(sizeof(ISC_SHORT)) : 0);
}

// An XSQLDA, the client library's description of a statement's parameters or
// columns, with storage for each variable's data and null indicator.
class SqlDescriptor {
public:
    explicit SqlDescriptor(short capacity = 1);

    XSQLDA* get() { return FArea.get(); }
    // The number of variables the statement has, as last described.
    short count() const { return FArea->sqld; }
    // True when the statement has more variables than the descriptor holds.
    bool tooSmall() const { return FArea->sqld > FArea->sqln; }
    XSQLVAR& operator[](int index) { return FArea->sqlvar[index]; }
    const XSQLVAR& operator[](int index) const { return FArea->sqlvar[index]; }

    // Gives variable `index` `size` bytes of zeroed storage and an indicator
    // that says "not null"; returns the storage.
    char* allocate(int index, int size);

private:
    struct Release {
        void operator()(XSQLDA* area) const { std::free(area); }
    };
    std::unique_ptr<XSQLDA, Release> FArea;
    std::vector<std::vector<std::int64_t>> FData;  // 8-byte aligned for every type
    std::vector<ISC_SHORT> FIndicators;
};

// A descriptor of the right size filled by `describe`(XSQLDA*).
template <typename Describe>
SqlDescriptor describedBy(Describe&& describe)
{
    SqlDescriptor descriptor;
    describe(descriptor.get());
    if (descriptor.tooSmall()) {
        descriptor = SqlDescriptor(descriptor.count());
        describe(descriptor.get());
    }
    return descriptor;
}

}  // namespace firebird
