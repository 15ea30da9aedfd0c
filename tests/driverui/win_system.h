#pragma once
// The Windows calls the test host needs, behind plain types: the host's main
// file includes the plug-in's ABI header, whose names the system headers
// would otherwise clash with (TRUE, S_OK and friends are macros there).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kq::winhost {

void* loadLibrary(const std::string& path);
void* procAddress(void* module, const char* name);
std::uint32_t lastError();
void setLastError(std::uint32_t error);

// The names in the module's export directory, read from its headers in memory.
std::vector<std::string> exportNames(void* module);

// A private heap whose busy blocks can be counted.
void* createHeap();
void* heapAlloc(void* heap, std::size_t size);
int busyBlocks(void* heap);
void destroyHeap(void* heap);

// The bytes of dialog resource `id` in Chinese (Simplified), empty when absent.
std::vector<unsigned char> chineseDialog(void* module, int id);

// Offsets and sizes of the property-sheet structures as the system headers
// declare them, to hold against the plug-in's own declarations.
struct SystemLayout {
    std::size_t infoSize, infoLParamInit, infoUserData, infoResult;
    std::size_t headerSize, headerTitle, headerIcon;
    std::size_t setResultSize, setResultResult;
    std::size_t guidSize, hresultSize, wcharSize;
};
SystemLayout systemLayout();

}  // namespace kq::winhost
