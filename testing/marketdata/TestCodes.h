#pragma once

// The code numbers of the securities the store's tests use, with the server
// market types they are asked under.
namespace quotestoretest {

inline constexpr int Shenzhen = 1000001;     // 000001 of Shenzhen, market type 0
inline constexpr int PingAn = Shenzhen;      // the same security by its name
inline constexpr int Shanghai = 600000;      // market type 10
inline constexpr int ZhaoShang = 600036;     // market type 10
inline constexpr int ShanghaiIndex = 1;      // the composite index, market type 19
inline constexpr int Composite = ShanghaiIndex;
inline constexpr int Pufa = Shanghai;
inline constexpr int ShanghaiStock = Shanghai;
inline constexpr int ShenzhenIndex = 1399001;   // the component index, market type 9
inline constexpr int ShenzhenComponent = ShenzhenIndex;
inline constexpr int AH = 3001398;              // the Hong Kong share of 601398, market type 30

// As the history files name them: the market's prefix before the code.
inline constexpr int HisFileStock = 1600000;  // 600000, market type 10, file SecuData/Old/Sh/600000.Dat
inline constexpr int HisFileIndex = 1000001;  // 000001, market type 19

}  // namespace quotestoretest
