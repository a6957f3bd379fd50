#pragma once

#include "GraphKit_export.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace GraphKit {

// A list of text lines, each with an object slot its owner may use freely.
// OnChange runs after a line is replaced or two lines are exchanged.
class GRAPHKIT_EXPORT TStringList {
public:
    virtual ~TStringList() = default;

    std::int32_t Add(const QString& text, std::intptr_t object = 0);
    void Clear();
    std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }

    // Reading or writing a line outside 0..Count-1 throws std::out_of_range.
    const QString& Get(std::int32_t index) const;
    void Put(std::int32_t index, const QString& text);
    std::intptr_t Objects(std::int32_t index) const;
    void PutObject(std::int32_t index, std::intptr_t object);
    void Exchange(std::int32_t i, std::int32_t j);

    std::function<void()> OnChange;

private:
    struct TLine {
        QString text;
        std::intptr_t object = 0;
    };

    TLine& lineAt(std::int32_t index);
    const TLine& lineAt(std::int32_t index) const;
    void changed();

    std::vector<TLine> lines_;
};

}  // namespace GraphKit
