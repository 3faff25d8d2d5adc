/* Stands in for an installer in the update tests: it leaves a marker file and ends. The marker goes to
 * $HOME on Linux and to the local application data folder on Windows (under Wine the tests link that
 * folder to $HOME/data, and $HOME itself is a Unix path the program cannot open). */
#include <stdio.h>
#include <stdlib.h>

#ifdef _WIN32
#define MARKER_FOLDER "LOCALAPPDATA"
#else
#define MARKER_FOLDER "HOME"
#endif

int main(void) {
  const char* folder = getenv(MARKER_FOLDER);
  if (folder == NULL) return 1;
  char path[4096];
  snprintf(path, sizeof path, "%s/installeur-lance", folder);
  FILE* marker = fopen(path, "w");
  if (marker == NULL) return 1;
  fputs("lancé\n", marker);
  return fclose(marker) == 0 ? 0 : 1;
}
