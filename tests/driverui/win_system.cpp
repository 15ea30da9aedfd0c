/*
 * Wraps the Win32 loader, last-error, heap and resource calls behind `void*` and standard types,
 * so callers never include windows.h. `exportNames` and `chineseDialog` both take a module handle
 * from `loadLibrary`; `exportNames` treats that handle as the base address of the mapped image and
 * walks its PE headers in memory. The heap functions go together as create, allocate, count busy
 * blocks, then destroy. `systemLayout` reports the sizes and member offsets that the system
 * headers give the property-sheet structures.
 */
#include "win_system.h"

#include <windows.h>
// compstui.h needs the base types first.
#include <compstui.h>

#include <cstddef>

namespace kq::winhost {

void* loadLibrary(const std::string& path) {
    return ::LoadLibraryA(path.c_str());
}

void* procAddress(void* module, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

std::uint32_t lastError() {
    return ::GetLastError();
}
void setLastError(std::uint32_t error) {
    ::SetLastError(error);
}

// Works on a loaded image only: each RVA is added to the module base, which is what the handle is,
// and `e_lfanew` gives the offset of the NT headers from that base.
std::vector<std::string> exportNames(void* module) {
    const auto* base = static_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    // A module with no export directory gives an empty list.
    if (entry.Size == 0) return names;
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    // `AddressOfNames` is an array of `NumberOfNames` RVAs, each pointing to a NUL-terminated name
    // inside the image.
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    }
    // Exports by ordinal alone would not show among the names.
    if (directory->NumberOfFunctions != directory->NumberOfNames) names.emplace_back("<ordinal-only export>");
    return names;
}

void* createHeap() {
    return ::HeapCreate(0, 0, 0);
}
void* heapAlloc(void* heap, std::size_t size) {
    return ::HeapAlloc(heap, 0, size);
}

// HeapWalk starts from a zeroed entry and advances it on each call, returning FALSE once no
// entries are left, which ends the loop; only entries flagged busy, that is live allocations, are
// counted.
int busyBlocks(void* heap) {
    int count = 0;
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heap, &entry) != FALSE) {
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) ++count;
    }
    return count;
}

void destroyHeap(void* heap) {
    ::HeapDestroy(heap);
}

// Looks up only the Chinese (Simplified) language of the resource, so a dialog present in other
// languages alone still gives an empty vector.
std::vector<unsigned char> chineseDialog(void* module, int id) {
    auto* hmodule = static_cast<HMODULE>(module);
    HRSRC found = ::FindResourceExW(hmodule, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(id),
                                    MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    if (found == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(hmodule, found);
    const auto* bytes = static_cast<const unsigned char*>(::LockResource(loaded));
    if (bytes == nullptr) return {};
    // The length comes from SizeofResource, and the bytes are copied out of the locked resource
    // into the returned vector.
    return {bytes, bytes + ::SizeofResource(hmodule, found)};
}

SystemLayout systemLayout() {
    return {sizeof(PROPSHEETUI_INFO),
            offsetof(PROPSHEETUI_INFO, lParamInit),
            offsetof(PROPSHEETUI_INFO, UserData),
            offsetof(PROPSHEETUI_INFO, Result),
            sizeof(PROPSHEETUI_INFO_HEADER),
            offsetof(PROPSHEETUI_INFO_HEADER, pTitle),
            offsetof(PROPSHEETUI_INFO_HEADER, IconID),
            sizeof(SETRESULT_INFO),
            offsetof(SETRESULT_INFO, Result),
            sizeof(GUID),
            sizeof(HRESULT),
            sizeof(WCHAR)};
}

}  // namespace kq::winhost
