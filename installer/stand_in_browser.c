/* A stand-in for the browser the Windows program starts, for the tests under Wine: writes the
 * arguments it was started with, one per line in UTF-8, to arguments.txt beside itself, then stays
 * up until a file named stop appears there. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
  wchar_t folder[MAX_PATH];
  DWORD length = GetModuleFileNameW(NULL, folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  wchar_t* slash = wcsrchr(folder, L'\\');
  if (slash == NULL) return 1;
  *slash = L'\0';

  wchar_t path[MAX_PATH + 16];
  swprintf(path, sizeof path / sizeof path[0], L"%ls\\arguments.part", folder);
  FILE* out = _wfopen(path, L"wb");
  if (out == NULL) return 1;
  for (int i = 1; i < argc; ++i) {
    char line[4096];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, line, sizeof line, NULL, NULL);
    if (bytes > 0) fprintf(out, "%s\n", line);
  }
  fclose(out);
  /* Whole or absent: the test reads the file as soon as it exists. */
  wchar_t done[MAX_PATH + 16];
  swprintf(done, sizeof done / sizeof done[0], L"%ls\\arguments.txt", folder);
  if (!MoveFileExW(path, done, MOVEFILE_REPLACE_EXISTING)) return 1;

  swprintf(path, sizeof path / sizeof path[0], L"%ls\\stop", folder);
  while (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) Sleep(100);
  return 0;
}
