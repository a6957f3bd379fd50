#pragma once

// How pages scale by a font set's size factor.

namespace palettehub {

// The factor a page scales its lines by. The empty set that stands for one
// that did not load answers 0, which would shrink every line to nothing: a
// factor that is not above 0 is the designed size.
inline long double UsableAmplification(long double factor) { return factor > 0 ? factor : 1.0L; }

}  // namespace palettehub
