/*
 * Starts the average from the input itself, then lets CalcPMA write over that copy.
 */
#include "GraphKit/klinemodel/MovingAverages.h"

namespace GraphKit {

void TPMA::SetData(std::span<const float> a, std::span<const float>)
{
    FValues.assign(a.begin(), a.end());
    CalcPMA(a, FValues, N, 0, GetLength() - 1);
}

}  // namespace GraphKit
