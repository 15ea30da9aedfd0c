#pragma once
// What the plug-in reports about itself: plain functions of their inputs,
// kept apart from the COM glue.

#include <optional>

#include "driverui/oem_abi.h"

namespace kq::driverui {

// "Z580", 'Z' in the most significant byte.
inline constexpr DWORD kPluginSignature = 0x5A353830;
inline constexpr DWORD kPluginVersion = 0x92823141;

// The title of the plug-in's property-sheet header.
inline constexpr WCHAR kPropertySheetTitle[] = u"Z58 UI Page";

// The value GetInfo reports for `mode`, or nothing for a mode it does not know.
constexpr std::optional<DWORD> infoValue(DWORD mode) {
    switch (mode) {
        case OEMGI_GETSIGNATURE:
            return kPluginSignature;
        case OEMGI_GETINTERFACEVERSION:
            return PRINTER_OEMINTF_VERSION;
        case OEMGI_GETVERSION:
            return kPluginVersion;
        default:
            return std::nullopt;
    }
}

}  // namespace kq::driverui
