/* Stands in for an installer in the update tests: it leaves a marker file in $HOME and ends. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  const char* home = getenv("HOME");
  if (home == NULL) return 1;
  char path[4096];
  snprintf(path, sizeof path, "%s/installeur-lance", home);
  FILE* marker = fopen(path, "w");
  if (marker == NULL) return 1;
  fputs("lancé\n", marker);
  return fclose(marker) == 0 ? 0 : 1;
}
