// Stands in for the Explorer in a program folder (a command line without a path finds the
// program's own folder first): writes the command line it was started with to
// "explorer-command.txt" beside itself, then stays running for a while as a browser would.
#include <windows.h>

#include <cstring>

int main() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  char* slash = std::strrchr(path, '\\');
  if (length == 0 || slash == nullptr) return 1;
  std::strcpy(slash + 1, "explorer-command.txt");
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char* line = GetCommandLineA();
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  CloseHandle(file);
  Sleep(20000);
  return 0;
}
