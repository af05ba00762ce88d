// Stands in for the module tool where the real one cannot show the behaviour under test: the
// image name says what to do. "space-XXXXX" prints the report line with that value,
// "status-N" ends with exit status N, "hang" outlives the runner's wait.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* image = argc > 1 ? argv[1] : "";
  if (std::strncmp(image, "space-", 6) == 0) {
    std::printf("Remain compress code space = %sh\n", image + 6);
    return 0;
  }
  if (std::strncmp(image, "status-", 7) == 0) return std::atoi(image + 7);
  if (std::strcmp(image, "hang") == 0) Sleep(30000);
  return 0;
}
