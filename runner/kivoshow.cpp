// Entry of kivoshow: a windowless program whose failures end in the error box.
#include <windows.h>

#include <exception>
#include <new>

#include "ErrorText.h"
#include "KivoError.h"
#include "WinHandles.h"
#include "mdlMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const ComScope com;
  try {
    Main();
    return 0;
  } catch (const KivoError& error) {
    ShowErrorBox(error.what());
  } catch (const std::bad_alloc&) {
    ShowErrorBox("There is not enough memory for the wallpaper.");
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
  return 1;
}
