#include "exports/outside_call.h"

#include <windows.h>
#include <winternl.h>

#include "lzh/fatal_error.h"

// Until the image is relocated and its imports are bound, the code here may use no absolute
// address: it reaches its own data through the image's runtime base, names functions and
// modules by hashes (no string constants), and calls nothing through the import table, so no
// C runtime function either. The file is built without jump tables and without loops turned
// into library calls (see CMakeLists.txt).

extern "C" void _pei386_runtime_relocator(void);  // the C runtime's own start-up step; runs once

namespace {
constexpr char kMissingImportMessage[] = "A library that lumora.exe needs could not be loaded";
constexpr DWORD kRelocatedPage = 0x1000;  // the span of one block of base relocations
constexpr int kMaxForwarding = 4;         // an export forwarded further than this is not followed

using LoadLibraryAFn = HMODULE(WINAPI*)(LPCSTR);
using LoadLibraryExAFn = HMODULE(WINAPI*)(LPCSTR, HANDLE, DWORD);
using GetProcAddressFn = FARPROC(WINAPI*)(HMODULE, LPCSTR);
using GetModuleFileNameAFn = DWORD(WINAPI*)(HMODULE, LPSTR, DWORD);
using VirtualProtectFn = BOOL(WINAPI*)(LPVOID, SIZE_T, DWORD, PDWORD);

// Whether the image has been relocated for where it lies, and who is preparing it. `self` holds
// its own address as the image's relocations last left it.
struct OutsideCallState {
  void* volatile self;
  volatile LONG busy;
};
OutsideCallState gOutsideCall = {&gOutsideCall, 0};

// FNV-1a of a name, ASCII letters folded to lower case for module names.
constexpr DWORD kHashStart = 2166136261u;
constexpr DWORD HashStep(DWORD hash, unsigned char c, bool foldCase) {
  if (foldCase && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  return (hash ^ c) * 16777619u;
}
constexpr DWORD NameHash(const char* name, bool foldCase = false) {
  DWORD hash = kHashStart;
  while (*name) hash = HashStep(hash, static_cast<unsigned char>(*name++), foldCase);
  return hash;
}
// Computed by the compiler: the code holds them as numbers.
constexpr DWORD kKernel32 = NameHash("kernel32.dll", true);
constexpr DWORD kVirtualProtect = NameHash("VirtualProtect");
constexpr DWORD kLoadLibraryA = NameHash("LoadLibraryA");
constexpr DWORD kLoadLibraryExA = NameHash("LoadLibraryExA");
constexpr DWORD kGetProcAddress = NameHash("GetProcAddress");
constexpr DWORD kGetModuleFileNameA = NameHash("GetModuleFileNameA");

// A module name's hash continued with ".dll".
DWORD WithDllSuffix(DWORD hash) {
  hash = HashStep(hash, '.', true);
  hash = HashStep(hash, 'd', true);
  hash = HashStep(hash, 'l', true);
  return HashStep(hash, 'l', true);
}

// The image's runtime base: the address of a label in the code less the label's RVA.
BYTE* RuntimeImage() {
  BYTE* here;
  DWORD rva;
  asm volatile(
      "call 1f\n"
      "1:\tpopl %0\n\t"
      "movl 2f-1b(%0), %1\n\t"
      "jmp 3f\n"
      "2:\t.rva 1b\n"
      "3:"
      : "=r"(here), "=r"(rva));
  return here - rva;
}

// The RVA of gOutsideCall, a constant of the link, kept in the code.
DWORD StateRva() {
  DWORD here, rva;
  asm volatile(
      "call 1f\n"
      "1:\tpopl %0\n\t"
      "movl 2f-1b(%0), %1\n\t"
      "jmp 3f\n"
      "2:\t.rva %c2\n"
      "3:"
      : "=&r"(here), "=r"(rva)
      : "i"(&gOutsideCall));
  return rva;
}

IMAGE_DATA_DIRECTORY& Directory(BYTE* image, int entry) {
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(image);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[entry];
}

PEB* ProcessEnvironmentBlock() {
  PEB* block;
  asm("movl %%fs:0x30, %0" : "=r"(block));
  return block;
}

// A module that the process has loaded, by the hash of its file name, from the NT loader's list.
BYTE* FindLoadedModule(DWORD nameHash) {
  LIST_ENTRY* head = &ProcessEnvironmentBlock()->Ldr->InMemoryOrderModuleList;
  for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
    auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
    const UNICODE_STRING& path = entry->FullDllName;
    DWORD end = path.Length / sizeof(WCHAR), start = end;
    while (start > 0 && path.Buffer[start - 1] != L'\\' && path.Buffer[start - 1] != L'/') --start;
    DWORD hash = kHashStart;
    for (DWORD i = start; i < end; ++i)
      hash = HashStep(hash, static_cast<unsigned char>(path.Buffer[i] < 0x80 ? path.Buffer[i] : '?'), true);
    if (hash == nameHash) return static_cast<BYTE*>(entry->DllBase);
  }
  return nullptr;
}

// A function that a loaded module exports, by the hash of its name; a forwarder ("OTHER.Name")
// is followed into the other loaded module.
FARPROC FindExport(BYTE* module, DWORD nameHash, int forwarding = 0) {
  if (!module) return nullptr;
  IMAGE_DATA_DIRECTORY& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  if (directory.VirtualAddress == 0) return nullptr;
  auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(module + directory.VirtualAddress);
  auto* names = reinterpret_cast<DWORD*>(module + exports->AddressOfNames);
  auto* ordinals = reinterpret_cast<WORD*>(module + exports->AddressOfNameOrdinals);
  auto* functions = reinterpret_cast<DWORD*>(module + exports->AddressOfFunctions);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    if (NameHash(reinterpret_cast<char*>(module + names[i])) != nameHash) continue;
    if (ordinals[i] >= exports->NumberOfFunctions) return nullptr;
    const DWORD rva = functions[ordinals[i]];
    if (rva < directory.VirtualAddress || rva >= directory.VirtualAddress + directory.Size)
      return reinterpret_cast<FARPROC>(module + rva);
    if (forwarding >= kMaxForwarding) return nullptr;
    const char* target = reinterpret_cast<char*>(module + rva);
    DWORD moduleHash = kHashStart;
    for (; *target && *target != '.'; ++target)
      moduleHash = HashStep(moduleHash, static_cast<unsigned char>(*target), true);
    if (*target != '.' || target[1] == '#') return nullptr;  // forwarded by ordinal: not used
    return FindExport(FindLoadedModule(WithDllSuffix(moduleHash)), NameHash(target + 1), forwarding + 1);
  }
  return nullptr;
}

// A function found by name, as the type it has (through the one function type that converts to
// any other without a warning).
template <typename Function>
Function As(FARPROC function) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(function));
}

template <typename Function>
Function FindKernelFunction(DWORD nameHash) {
  return As<Function>(FindExport(FindLoadedModule(kKernel32), nameHash));
}

// The protection to restore after writing to a page: a copy-on-write page is the process's own
// copy once written, and Wine faults a later write if it is set back to copy-on-write.
DWORD AfterWrite(DWORD protection) {
  if (protection == PAGE_WRITECOPY) return PAGE_READWRITE;
  if (protection == PAGE_EXECUTE_WRITECOPY) return PAGE_EXECUTE_READWRITE;
  return protection;
}

// Adds delta to the words that one block of base relocations lists. The words lie in one
// section (one protection), though the last may reach into the section's next page.
bool RelocateBlock(BYTE* image, const IMAGE_BASE_RELOCATION* block, DWORD delta, VirtualProtectFn protect) {
  auto* const first = reinterpret_cast<const WORD*>(block + 1);
  auto* const last = first + (block->SizeOfBlock - sizeof *block) / sizeof(WORD);
  DWORD low = kRelocatedPage, high = 0;
  for (const WORD* entry = first; entry < last; ++entry) {
    if ((*entry >> 12) != IMAGE_REL_BASED_HIGHLOW) continue;
    const DWORD offset = *entry & 0xFFF;
    if (offset < low) low = offset;
    if (offset + sizeof(DWORD) > high) high = offset + sizeof(DWORD);
  }
  if (high == 0) return true;
  BYTE* const page = image + block->VirtualAddress;
  DWORD previous = 0;
  if (!protect(page + low, high - low, PAGE_EXECUTE_READWRITE, &previous)) return false;
  for (const WORD* entry = first; entry < last; ++entry)
    if ((*entry >> 12) == IMAGE_REL_BASED_HIGHLOW)
      *reinterpret_cast<DWORD*>(page + (*entry & 0xFFF)) += delta;
  protect(page + low, high - low, AfterWrite(previous), &previous);
  return true;
}

// Adds delta to every absolute address that the image's base relocations list.
bool Relocate(BYTE* image, DWORD delta) {
  auto protect = FindKernelFunction<VirtualProtectFn>(kVirtualProtect);
  if (!protect) return false;
  IMAGE_DATA_DIRECTORY& directory = Directory(image, IMAGE_DIRECTORY_ENTRY_BASERELOC);
  if (directory.VirtualAddress == 0) return false;
  BYTE* at = image + directory.VirtualAddress;
  BYTE* const end = at + directory.Size;
  while (at + sizeof(IMAGE_BASE_RELOCATION) <= end) {
    auto* block = reinterpret_cast<IMAGE_BASE_RELOCATION*>(at);
    if (block->SizeOfBlock < sizeof *block || at + block->SizeOfBlock > end) break;
    if (!RelocateBlock(image, block, delta, protect)) return false;
    at += block->SizeOfBlock;
  }
  return true;
}

// --- From here on the image is relocated: absolute addresses are sound, imports not yet. ---

IMAGE_IMPORT_DESCRIPTOR* ImportDescriptors(BYTE* image) {
  IMAGE_DATA_DIRECTORY& imports = Directory(image, IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (imports.VirtualAddress == 0) return nullptr;
  return reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
}

// A bound slot holds a function's address; an unbound one still equals its lookup entry (the
// reference to the function's name or its ordinal).
bool ImportsUnbound(BYTE* image) {
  for (IMAGE_IMPORT_DESCRIPTOR* d = ImportDescriptors(image); d && d->Name; ++d) {
    if (d->OriginalFirstThunk == 0) continue;
    auto* lookup = reinterpret_cast<DWORD*>(image + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<DWORD*>(image + d->FirstThunk);
    if (lookup[0] != 0) return slots[0] == lookup[0];
  }
  return false;
}

[[noreturn]] void MissingImport() { lzh::FatalError(kMissingImportMessage); }

// What binding needs of kernel32, found without the import table.
struct Loader {
  LoadLibraryAFn loadLibrary;
  LoadLibraryExAFn loadLibraryEx;
  GetProcAddressFn getProcAddress;
  GetModuleFileNameAFn getModuleFileName;
  VirtualProtectFn virtualProtect;
};

bool FindLoader(Loader& loader) {
  loader.loadLibrary = FindKernelFunction<LoadLibraryAFn>(kLoadLibraryA);
  loader.loadLibraryEx = FindKernelFunction<LoadLibraryExAFn>(kLoadLibraryExA);
  loader.getProcAddress = FindKernelFunction<GetProcAddressFn>(kGetProcAddress);
  loader.getModuleFileName = FindKernelFunction<GetModuleFileNameAFn>(kGetModuleFileNameA);
  loader.virtualProtect = FindKernelFunction<VirtualProtectFn>(kVirtualProtect);
  return loader.loadLibrary && loader.loadLibraryEx && loader.getProcAddress && loader.getModuleFileName &&
         loader.virtualProtect;
}

// The DLL as the loader would find it for this program: on the search path, else beside
// lumora.exe (where KorvoCLibA.dll lies when the calling program lives elsewhere).
HMODULE LoadImportedLibrary(const Loader& loader, BYTE* image, const char* name) {
  if (HMODULE library = loader.loadLibrary(name)) return library;
  char path[MAX_PATH];
  DWORD length = loader.getModuleFileName(reinterpret_cast<HMODULE>(image), path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  while (length > 0 && path[length - 1] != '\\') --length;
  for (; *name; ++name) {
    if (length + 1 >= MAX_PATH) return nullptr;
    path[length++] = *name;
  }
  path[length] = '\0';
  return loader.loadLibraryEx(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool BindImports(BYTE* image) {
  Loader loader;
  if (!FindLoader(loader)) return false;
  IMAGE_DATA_DIRECTORY& table = Directory(image, IMAGE_DIRECTORY_ENTRY_IAT);
  DWORD previous = 0;
  const bool unprotected =
      table.VirtualAddress != 0 &&
      loader.virtualProtect(image + table.VirtualAddress, table.Size, PAGE_READWRITE, &previous);
  for (IMAGE_IMPORT_DESCRIPTOR* d = ImportDescriptors(image); d && d->Name; ++d) {
    if (d->OriginalFirstThunk == 0) continue;
    HMODULE library = LoadImportedLibrary(loader, image, reinterpret_cast<char*>(image + d->Name));
    auto* lookup = reinterpret_cast<DWORD*>(image + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<DWORD*>(image + d->FirstThunk);
    for (; *lookup; ++lookup, ++slots) {
      FARPROC function = nullptr;
      if (library && IMAGE_SNAP_BY_ORDINAL32(*lookup))
        function = loader.getProcAddress(library, MAKEINTRESOURCEA(IMAGE_ORDINAL32(*lookup)));
      else if (library)
        function = loader.getProcAddress(
            library, reinterpret_cast<char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(image + *lookup)->Name));
      // A call that cannot be bound ends the process with a message instead of a wild jump.
      *slots = function ? reinterpret_cast<DWORD>(function) : reinterpret_cast<DWORD>(MissingImport);
    }
  }
  if (unprotected)
    loader.virtualProtect(image + table.VirtualAddress, table.Size, AfterWrite(previous), &previous);
  return true;
}
}  // namespace

void PrepareForOutsideCall() {
  BYTE* const image = RuntimeImage();
  const DWORD stateRva = StateRva();
  auto* state = reinterpret_cast<OutsideCallState*>(image + stateRva);
  while (__atomic_exchange_n(&state->busy, 1, __ATOMIC_ACQUIRE)) asm volatile("pause");
  // The base that the image's absolute addresses are made for, from gOutsideCall's own.
  BYTE* const assumed = static_cast<BYTE*>(state->self) - stateRva;
  if (assumed != image && !Relocate(image, static_cast<DWORD>(image - assumed)))
    __builtin_trap();  // no NT loader list or no VirtualProtect: nothing can make the image sound
  if (ImportsUnbound(image) && !BindImports(image)) __builtin_trap();
  _pei386_runtime_relocator();
  __atomic_store_n(&state->busy, 0, __ATOMIC_RELEASE);
}
