#pragma once
// The graphics device's own error numbers and their names: the error-text lookup of the debug log, which
// adds a "DXErr = NAME" line under an error entry carrying one of these numbers.
#include <cstdint>
#include <string>

namespace quelbrin {

inline constexpr int32_t kDeviceErrDeviceLost = static_cast<int32_t>(0x88760868u);
inline constexpr int32_t kDeviceErrNotReset = static_cast<int32_t>(0x88760869u);
inline constexpr int32_t kDeviceErrNotAvailable = static_cast<int32_t>(0x8876086Au);
inline constexpr int32_t kDeviceErrInvalidCall = static_cast<int32_t>(0x8876086Cu);
inline constexpr int32_t kDeviceErrOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);

// The name of a device error number; empty for any other number.
std::string DeviceErrorText(int32_t number);

}  // namespace quelbrin
