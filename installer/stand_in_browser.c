/* A stand-in for the browser the Windows program starts, for the tests under Wine: writes the
 * arguments it was started with, one per line in UTF-8, to arguments.txt beside itself, then keeps
 * a window up until it is asked to close it (and then writes closed.txt) or a file named stop
 * appears beside it. */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static wchar_t folder[MAX_PATH];

static void beside(wchar_t* out, size_t size, const wchar_t* name) {
  swprintf(out, size, L"%ls\\%ls", folder, name);
}

static LRESULT CALLBACK on_message(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE) {
    wchar_t path[MAX_PATH + 16];
    beside(path, sizeof path / sizeof path[0], L"closed.txt");
    FILE* out = _wfopen(path, L"wb");
    if (out != NULL) fclose(out);
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int wmain(int argc, wchar_t** argv) {
  DWORD length = GetModuleFileNameW(NULL, folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  wchar_t* slash = wcsrchr(folder, L'\\');
  if (slash == NULL) return 1;
  *slash = L'\0';

  wchar_t path[MAX_PATH + 16];
  beside(path, sizeof path / sizeof path[0], L"arguments.part");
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
  beside(done, sizeof done / sizeof done[0], L"arguments.txt");
  if (!MoveFileExW(path, done, MOVEFILE_REPLACE_EXISTING)) return 1;

  WNDCLASSW kind = {0};
  kind.lpfnWndProc = on_message;
  kind.hInstance = GetModuleHandleW(NULL);
  kind.lpszClassName = L"KeldraStandInBrowser";
  RegisterClassW(&kind);
  HWND window = CreateWindowExW(0, kind.lpszClassName, L"KELDRA Gymora", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 400, 300, NULL, NULL, kind.hInstance, NULL);
  if (window == NULL) return 1;

  beside(path, sizeof path / sizeof path[0], L"stop");
  for (;;) {
    MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return 0;
      DispatchMessageW(&message);
    }
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 0;
  }
}
