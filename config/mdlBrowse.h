// The folder picker, shown modal to a window: Windows' file dialog picking
// folders, or the shell's folder browser where that dialog cannot be made.
#pragma once

#include <shobjidl.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>
#include <string_view>

// Makes the file dialog that picks the folder; the system's makes Windows' own.
using FolderDialogMaker = HRESULT (*)(Microsoft::WRL::ComPtr<IFileOpenDialog>& dialog);
HRESULT MakeSystemFolderDialog(Microsoft::WRL::ComPtr<IFileOpenDialog>& dialog);

// The path of the folder the user chooses under the title, or empty text when
// the picker is cancelled or the path cannot be read. The file dialog opens at
// startFolder when that names a folder; the browser that stands in for it when
// it cannot be made opens at the desktop. The path is asked for wide, so that
// the caller can tell whether the ANSI code page holds it exactly. The thread
// must have COM initialised, apartment-threaded.
std::wstring BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view startFolder,
                             FolderDialogMaker make = MakeSystemFolderDialog);
