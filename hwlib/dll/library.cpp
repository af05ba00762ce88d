/*
 * Keeps the driver sessions and finds the directory their boards are opened from. A handle is the
 * address of a Session, but it is looked up in the list before it is used, so an unknown or closed
 * one is refused without being dereferenced. The list has no lock, so calls must come from one
 * thread.
 */
#include "library.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace korvo {
namespace {

HMODULE g_module;

struct Session {
  std::unique_ptr<hwsim::Board> board;
};

// Live sessions; a handle is accepted only while it is in this list.
std::vector<Session*>& Sessions() {
  static std::vector<Session*> sessions;
  return sessions;
}

}  // namespace

std::string BoardDirectory() {
  DWORD size = GetEnvironmentVariableA("LUMORA_BOARD", nullptr, 0);
  // The size includes the ending zero, so 1 means a variable that is set but empty, which counts
  // as unset.
  if (size > 1) {
    std::vector<char> value(size);
    DWORD n = GetEnvironmentVariableA("LUMORA_BOARD", &value[0], size);
    // On success the count leaves out the ending zero and is below size.
    if (n > 0 && n < size) return std::string(&value[0], n);
  }
  char buffer[MAX_PATH];
  DWORD n = GetModuleFileNameA(g_module, buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) return "board";
  std::string path(buffer, n);
  size_t slash = path.find_last_of("\\/");
  // Keeps the slash: C:\lib\a.dll gives C:\lib\board.
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "board";
}

void Report(const std::string& text) {
  static std::set<std::string> reported;
  if (!reported.insert(text).second) return;
  OutputDebugStringA((text + "\n").c_str());
}

HANDLE OpenSession() {
  Session* session = new Session;
  session->board = hwsim::Board::Open(BoardDirectory(), Report);
  Sessions().push_back(session);
  return static_cast<HANDLE>(session);
}

void CloseSession(HANDLE handle) {
  std::vector<Session*>& sessions = Sessions();
  auto it = std::find(sessions.begin(), sessions.end(), static_cast<Session*>(handle));
  if (it == sessions.end()) return;
  delete *it;
  sessions.erase(it);
}

hwsim::Board* BoardFor(HANDLE handle) {
  if (!handle) return nullptr;
  const std::vector<Session*>& sessions = Sessions();
  auto it = std::find(sessions.begin(), sessions.end(), static_cast<Session*>(handle));
  // A live session can still hold no board, so callers must check for nullptr in either case.
  return it == sessions.end() ? nullptr : (*it)->board.get();
}

}  // namespace korvo

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) korvo::g_module = instance;
  return TRUE;
}
