/*
 * Maps five graphics device error numbers to their names for the debug log, and gives an empty
 * string for any other number.
 */
#include "presentation/device_errors.h"

namespace quelbrin {

std::string DeviceErrorText(int32_t number) {
    switch (number) {
        case kDeviceErrDeviceLost: return "D3DERR_DEVICELOST";
        case kDeviceErrNotReset: return "D3DERR_DEVICENOTRESET";
        case kDeviceErrNotAvailable: return "D3DERR_NOTAVAILABLE";
        case kDeviceErrInvalidCall: return "D3DERR_INVALIDCALL";
        case kDeviceErrOutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
        default: return {};
    }
}

}  // namespace quelbrin
