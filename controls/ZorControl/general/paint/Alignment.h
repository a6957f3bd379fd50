#pragma once

namespace ZorControl {

// Where a text sits across its cell or paragraph.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace ZorControl
