; Kivorama's per-user installer and its uninstaller, which keeps the settings file.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.4.0 -DSTAGE=<folder of the packaged files>
;          -DLICENSE_PAGE=<the licence in paragraphs> -DOUTFILE=<setup.exe> kivorama.nsi

!pragma warning error all
; The programs are 64-bit, and so is the only Wine that tests it.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written stops the install: a folder of old and new
; programs side by side is never left, and no old program is run.
AllowSkipFiles off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kivorama"
!define PUBLISHER "Kivorama developers"
!define MENU_FOLDER "$SMPROGRAMS\Kivorama"
; The Start menu's shortcuts are named in the installer's language. Installs and
; the uninstaller remove both languages' names, so that one set is left whichever
; language made the earlier install.
!define SETTINGS_EN "Kivorama Settings"
!define SETTINGS_JA "Kivorama の設定"
!define CHANGE_EN "Change Wallpaper"
!define CHANGE_JA "壁紙を変える"
!define BACK_EN "Previous Wallpaper"
!define BACK_JA "前の壁紙に戻す"
!define EXCLUDE_EN "Don't Show This Wallpaper Again"
!define EXCLUDE_JA "この壁紙を今後表示しない"
!define LINK_STARTUP "$SMSTARTUP\Kivorama.lnk"
; What the last install did, and the first setting's exit code, for silent installs
; above all. An install that went ahead writes it anew; one that was refused adds
; its lines to the end, while the log is smaller than LOG_LIMIT bytes, so that the
; record of the last install is never lost and the log never grows for long.
!define INSTALL_LOG "$INSTDIR\install.log"
!define LOG_LIMIT 65536
; The entries of the desktop's right-click menu, each a key with a command below it.
!define DESKTOP_MENU "Software\Classes\DesktopBackground\Shell"
; The runner's files of the user: History.dat, Excluded.txt and Sizes.dat.
!define HISTORY_FOLDER "$LOCALAPPDATA\Kivorama"

Name "Kivorama"
OutFile "${OUTFILE}"
BrandingText "Kivorama ${VERSION}"
; A folder of the user's own, so that KIVO.INI beside the programs can be written.
InstallDir "$LOCALAPPDATA\Programs\Kivorama"
; An earlier install is updated where it is; /D= overrides both.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Kivorama"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Kivorama Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright © 2026 ${PUBLISHER} (MIT License)"

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include Sections.nsh

!define MUI_ICON "../runner/kivoshow.ico"
!define MUI_UNICON "../runner/kivoshow.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
Var AbortTitle
Var AbortSubtitle
; The header of the last page when a section stops: the stock words unless the
; programs were found running, when nothing at all has been changed.
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$AbortTitle"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$AbortSubtitle"

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_PAGE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; First the picture folder: the settings open from the last page.
!define MUI_FINISHPAGE_RUN "$INSTDIR\kivoconf.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenSettings)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.HideSpaceRequired
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one of every system that is not Japanese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString WelcomeText ${LANG_ENGLISH} "Setup will install Kivorama, which sets your desktop \
  wallpaper to a picture chosen at random. It is installed for your account only, so it does \
  not need administrator rights. Kivorama runs on 64-bit Windows 7 to 11.$\r$\n$\r$\n\
  If you have no Kivorama settings yet, Setup starts you with your Pictures folder.$\r$\n$\r$\n\
  Click Next to continue."
LangString WelcomeText ${LANG_JAPANESE} "デスクトップの壁紙をランダムに変える Kivorama を、\
  このユーザーのためにインストールします。管理者の権限は要りません。\
  64 ビット版の Windows 7 から 11 で動きます。$\r$\n$\r$\n\
  Kivorama の設定がまだないときは、ピクチャ フォルダの画像を使う設定を作ります。$\r$\n$\r$\n\
  「次へ」をクリックして続けてください。"
LangString SecProgramName ${LANG_ENGLISH} "Kivorama (programs and Start menu shortcuts)"
LangString SecProgramName ${LANG_JAPANESE} "Kivorama (プログラム、スタートメニュー)"
LangString SecStartupName ${LANG_ENGLISH} "Change the wallpaper each time I log on"
LangString SecStartupName ${LANG_JAPANESE} "ログオン時に壁紙を変える"
LangString OpenSettings ${LANG_ENGLISH} "Open Kivorama Settings to choose a picture folder"
LangString OpenSettings ${LANG_JAPANESE} "設定を開く"
LangString UnSecSettingsName ${LANG_ENGLISH} "Also delete my settings (KIVO.INI), history and \
  excluded pictures"
LangString UnSecSettingsName ${LANG_JAPANESE} "設定ファイル、履歴、表示しない画像の一覧も削除する"
LangString LinkSettings ${LANG_ENGLISH} "${SETTINGS_EN}"
LangString LinkSettings ${LANG_JAPANESE} "${SETTINGS_JA}"
LangString LinkChange ${LANG_ENGLISH} "${CHANGE_EN}"
LangString LinkChange ${LANG_JAPANESE} "${CHANGE_JA}"
LangString LinkBack ${LANG_ENGLISH} "${BACK_EN}"
LangString LinkBack ${LANG_JAPANESE} "${BACK_JA}"
LangString LinkExclude ${LANG_ENGLISH} "${EXCLUDE_EN}"
LangString LinkExclude ${LANG_JAPANESE} "${EXCLUDE_JA}"
LangString MenuNext ${LANG_ENGLISH} "Next wallpaper"
LangString MenuNext ${LANG_JAPANESE} "次の壁紙"
LangString MenuExclude ${LANG_ENGLISH} "Don't show this wallpaper again"
LangString MenuExclude ${LANG_JAPANESE} "この壁紙を今後表示しない"
; The lines of the programs that are running ($R0 of HoldProgram).
LangString KivoconfRunning ${LANG_ENGLISH} "Kivorama Settings (kivoconf.exe) is open."
LangString KivoconfRunning ${LANG_JAPANESE} "Kivorama の設定 (kivoconf.exe) が開いています。"
LangString KivoshowRunning ${LANG_ENGLISH} "kivoshow.exe is changing the wallpaper."
LangString KivoshowRunning ${LANG_JAPANESE} "kivoshow.exe が壁紙を変えています。"
LangString SetupBlocked ${LANG_ENGLISH} "Setup cannot replace Kivorama's programs while they \
  run:$\r$\n$R0$\r$\n$\r$\nClose the settings, or wait until the wallpaper has changed, then \
  click Retry. Cancel stops Setup and changes nothing."
LangString SetupBlocked ${LANG_JAPANESE} "Kivorama のプログラムが動いているため、\
  置き換えられません:$\r$\n$R0$\r$\n$\r$\n設定を閉じるか、壁紙が変わるのを待ってから\
  「再試行」を押してください。「キャンセル」でセットアップをやめ、何も変えません。"
LangString UninstallBlocked ${LANG_ENGLISH} "Kivorama cannot be removed while its programs \
  run:$\r$\n$R0$\r$\n$\r$\nClose the settings, or wait until the wallpaper has changed, then \
  click Retry. Cancel stops and removes nothing."
LangString UninstallBlocked ${LANG_JAPANESE} "Kivorama のプログラムが動いているため、\
  削除できません:$\r$\n$R0$\r$\n$\r$\n設定を閉じるか、壁紙が変わるのを待ってから\
  「再試行」を押してください。「キャンセル」でやめ、何も削除しません。"
LangString NothingChangedTitle ${LANG_ENGLISH} "Nothing was changed"
LangString NothingChangedTitle ${LANG_JAPANESE} "何も変えていません"
LangString NothingChangedSubtitle ${LANG_ENGLISH} "Setup stopped before it copied anything: \
  Kivorama is as it was."
LangString NothingChangedSubtitle ${LANG_JAPANESE} "何もコピーせずにやめました。Kivorama は前のままです。"
LangString NothingRemovedTitle ${LANG_ENGLISH} "Nothing was removed"
LangString NothingRemovedTitle ${LANG_JAPANESE} "何も削除していません"
LangString NothingRemovedSubtitle ${LANG_ENGLISH} "Kivorama is installed as it was."
LangString NothingRemovedSubtitle ${LANG_JAPANESE} "Kivorama はインストールされたままです。"
LangString LogInstalling ${LANG_ENGLISH} "$R2 Kivorama ${VERSION} into $INSTDIR"
LangString LogInstalling ${LANG_JAPANESE} "$R2 Kivorama ${VERSION} を $INSTDIR へ"
LangString LogNotReplaced ${LANG_ENGLISH} "Not installed, nothing was changed: running: $R3"
LangString LogNotReplaced ${LANG_JAPANESE} "インストールせず、何も変えていません。動いているプログラム: $R3"
LangString LogFirstSetting ${LANG_ENGLISH} "kivoconf.exe /firstsetting: exit code $0: $1"
LangString LogFirstSetting ${LANG_JAPANESE} "kivoconf.exe /firstsetting: 終了コード $0: $1"
LangString LogNotStarted ${LANG_ENGLISH} "kivoconf.exe /firstsetting could not be started."
LangString LogNotStarted ${LANG_JAPANESE} "kivoconf.exe /firstsetting を起動できませんでした。"
LangString FirstSetting0 ${LANG_ENGLISH} "The settings are ready."
LangString FirstSetting0 ${LANG_JAPANESE} "設定ができています。"
LangString FirstSetting1 ${LANG_ENGLISH} "The settings file could not be written."
LangString FirstSetting1 ${LANG_JAPANESE} "設定ファイルに書き込めませんでした。"
LangString FirstSetting2 ${LANG_ENGLISH} "No first setting: the Pictures folder cannot be used \
  (missing, offline, a link other than a junction or symbolic link to a folder, or a name that \
  the settings file cannot hold)."
LangString FirstSetting2 ${LANG_JAPANESE} "ピクチャ フォルダが使えない (ない、オフライン、\
  フォルダへのジャンクションやシンボリック リンク以外のリンク、\
  または設定ファイルに書けない名前) ため、最初の設定は作っていません。"
LangString FirstSetting3 ${LANG_ENGLISH} "The timer of the kept settings could not be set up again."
LangString FirstSetting3 ${LANG_JAPANESE} "残っていた設定の、壁紙を変える間隔のタスクを作れませんでした。"
LangString TimerNotRestored ${LANG_ENGLISH} "Your settings change the wallpaper at an interval, \
  but Setup could not set up that timer again.$\r$\n$\r$\nOpen Kivorama Settings and press OK \
  to set it."
LangString TimerNotRestored ${LANG_JAPANESE} "設定では決まった間隔で壁紙を変えますが、\
  そのタスクを作れませんでした。$\r$\n$\r$\n「Kivorama の設定」を開いて OK を押すと作られます。"

!macro DeleteMenuShortcuts
  Delete "${MENU_FOLDER}\${SETTINGS_EN}.lnk"
  Delete "${MENU_FOLDER}\${CHANGE_EN}.lnk"
  Delete "${MENU_FOLDER}\${BACK_EN}.lnk"
  Delete "${MENU_FOLDER}\${EXCLUDE_EN}.lnk"
  Delete "${MENU_FOLDER}\${SETTINGS_JA}.lnk"
  Delete "${MENU_FOLDER}\${CHANGE_JA}.lnk"
  Delete "${MENU_FOLDER}\${BACK_JA}.lnk"
  Delete "${MENU_FOLDER}\${EXCLUDE_JA}.lnk"
!macroend

; An entry of the desktop's menu: its text, the program's icon, and the command.
!macro WriteDesktopMenuEntry key text arguments
  WriteRegStr HKCU "${DESKTOP_MENU}\${key}" "MUIVerb" "${text}"
  WriteRegStr HKCU "${DESKTOP_MENU}\${key}" "Icon" "$INSTDIR\kivoshow.exe"
  WriteRegStr HKCU "${DESKTOP_MENU}\${key}\command" "" '"$INSTDIR\kivoshow.exe"${arguments}'
!macroend

Var Log  ; the handle of the install's log
; Both programs, opened for writing with no sharing while they are to be replaced
; or deleted, so that neither can be started in between; 0 when not held.
Var HeldKivoshow
Var HeldKivoconf

; A line in the details list and in the install's log.
!macro Log text
  DetailPrint "${text}"
  FileWriteUTF16LE $Log "${text}$\r$\n"
!macroend

; Opens $INSTDIR\name into handle, or sets it to 0 and, when the file is there but
; cannot be opened (a running program's cannot, on Windows or under Wine), adds
; its line to $R0 and its name to $R3.
!macro HoldProgram name handle line
  System::Call 'kernel32::CreateFileW(w "$INSTDIR\${name}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) \
    p .r1 ?e'
  Pop $2  ; the last error
  ${If} $1 P= -1
    StrCpy ${handle} 0
    ${If} $2 <> 2  ; ERROR_FILE_NOT_FOUND: nothing to replace
    ${AndIf} $2 <> 3  ; ERROR_PATH_NOT_FOUND
      StrCpy $R0 "$R0$\r$\n    ${line}"
      StrCpy $R3 "$R3 ${name}"
    ${EndIf}
  ${Else}
    StrCpy ${handle} $1
  ${EndIf}
!macroend

!macro ReleaseProgram handle
  ${If} ${handle} P<> 0
    System::Call 'kernel32::CloseHandle(p ${handle})'
    StrCpy ${handle} 0
  ${EndIf}
!macroend

; Waits until neither program runs, asking with the text blocked, which names the
; running ones ($R0). Both are checked at each try, so that one started while the
; box is open is found by the next; when both are free they stay held until each
; is released right before it is replaced or deleted. Pushes 1 when they are
; held, or 0 after Cancel (and at once when silent), having released both.
!macro WaitForProgramsFunction un blocked
  Function ${un}WaitForPrograms
    retry:
    StrCpy $R0 ""
    StrCpy $R3 ""
    !insertmacro HoldProgram kivoshow.exe $HeldKivoshow "$(KivoshowRunning)"
    !insertmacro HoldProgram kivoconf.exe $HeldKivoconf "$(KivoconfRunning)"
    ${If} $R0 == ""
      Push 1
      Return
    ${EndIf}
    !insertmacro ReleaseProgram $HeldKivoshow
    !insertmacro ReleaseProgram $HeldKivoconf
    StrCpy $R3 $R3 "" 1  ; the leading blank
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${blocked})" /SD IDCANCEL IDRETRY retry
    Push 0
  FunctionEnd
!macroend
!insertmacro WaitForProgramsFunction "" SetupBlocked
!insertmacro WaitForProgramsFunction "un." UninstallBlocked

; The log's time stamp, "YYYY-MM-DD hh:mm", in $R2.
!macro LogTime
  ${GetTime} "" "L" $3 $4 $5 $6 $7 $8 $9
  StrCpy $R2 "$5-$4-$3 $7:$8"
!macroend

Section "$(SecProgramName)" SecProgram
  SectionIn RO
  StrCpy $AbortTitle "$(MUI_TEXT_ABORT_TITLE)"
  StrCpy $AbortSubtitle "$(MUI_TEXT_ABORT_SUBTITLE)"
  SetOutPath "$INSTDIR"
  !insertmacro LogTime
  Call WaitForPrograms
  Pop $0
  ${If} $0 = 0
    ; Added to the record of the last install, which stays at the head of the log.
    FileOpen $Log "${INSTALL_LOG}" a
    FileSeek $Log 0 END $0
    ${If} $0 = 0
      FileWriteUTF16LE /BOM $Log ""
    ${EndIf}
    ${If} $0 < ${LOG_LIMIT}
      FileWriteUTF16LE $Log "$(LogInstalling)$\r$\n"
      FileWriteUTF16LE $Log "$(LogNotReplaced)$\r$\n"
    ${EndIf}
    FileClose $Log
    DetailPrint "$(LogNotReplaced)"
    StrCpy $AbortTitle "$(NothingChangedTitle)"
    StrCpy $AbortSubtitle "$(NothingChangedSubtitle)"
    Abort
  ${EndIf}
  FileOpen $Log "${INSTALL_LOG}" w
  FileWriteUTF16LE /BOM $Log ""
  !insertmacro Log "$(LogInstalling)"

  ; Never KIVO.INI: an install over an earlier one leaves the settings as they are.
  !insertmacro ReleaseProgram $HeldKivoshow
  File "${STAGE}/kivoshow.exe"
  !insertmacro ReleaseProgram $HeldKivoconf
  File "${STAGE}/kivoconf.exe"
  File "${STAGE}/README.txt"
  File "${STAGE}/README-en.txt"
  File "${STAGE}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A shortcut's working folder is the output folder, the install folder.
  CreateDirectory "${MENU_FOLDER}"
  !insertmacro DeleteMenuShortcuts
  CreateShortcut "${MENU_FOLDER}\$(LinkSettings).lnk" "$INSTDIR\kivoconf.exe"
  CreateShortcut "${MENU_FOLDER}\$(LinkChange).lnk" "$INSTDIR\kivoshow.exe" "" "" 0 SW_SHOWNORMAL \
    CONTROL|ALT|W
  CreateShortcut "${MENU_FOLDER}\$(LinkBack).lnk" "$INSTDIR\kivoshow.exe" "/back" "" 0 \
    SW_SHOWNORMAL CONTROL|ALT|SHIFT|W
  ; No shortcut key: a user can give it one in the shortcut's properties.
  CreateShortcut "${MENU_FOLDER}\$(LinkExclude).lnk" "$INSTDIR\kivoshow.exe" "/exclude"
  ; Made again below when it is still chosen.
  Delete "${LINK_STARTUP}"
  !insertmacro WriteDesktopMenuEntry Kivorama.Next "$(MenuNext)" ""
  !insertmacro WriteDesktopMenuEntry Kivorama.Exclude "$(MenuExclude)" " /exclude"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kivorama"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kivoshow.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0  ; in KiB
SectionEnd

Section "$(SecStartupName)" SecStartup
  CreateShortcut "${LINK_STARTUP}" "$INSTDIR\kivoshow.exe"
SectionEnd

; A user without settings gets the Pictures folder and every kind of picture,
; so that the first change at logon has a folder to walk; a user whose kept
; settings have a timer gets its task again. kivoconf writes only a section that
; is missing, and shows no window for it. Its exit codes are those of FirstSetting.h.
Section "-FirstSetting" SecFirstSetting
  ClearErrors
  ExecWait '"$INSTDIR\kivoconf.exe" /firstsetting' $0
  ${If} ${Errors}
    !insertmacro Log "$(LogNotStarted)"
    Return
  ${EndIf}
  ${Select} $0
  ${Case} 0
    StrCpy $1 "$(FirstSetting0)"
  ${Case} 2
    StrCpy $1 "$(FirstSetting2)"
  ${Case} 3
    StrCpy $1 "$(FirstSetting3)"
  ${CaseElse}
    StrCpy $1 "$(FirstSetting1)"
  ${EndSelect}
  !insertmacro Log "$(LogFirstSetting)"
  ${If} $0 = 3
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(TimerNotRestored)" /SD IDOK
  ${EndIf}
SectionEnd

Section "-Log"
  FileClose $Log
SectionEnd

Function .onInit
  SetShellVarContext current
  ; /NOSTARTUP unticks the Startup shortcut, for silent installs above all.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/NOSTARTUP" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecStartup}
  ${EndIf}
  ; /NOFIRSTSETTING leaves the settings file alone, for those who deploy their own.
  ClearErrors
  ${GetOptions} $0 "/NOFIRSTSETTING" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecFirstSetting}
  ${EndIf}
FunctionEnd

; The current user's SID as text ("S-1-5-21-…") on the stack, or "" when it cannot be read.
Function un.UserSid
  StrCpy $R0 ""
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r1) i .r0'  ; TOKEN_QUERY
  ${If} $0 <> 0
    ; TokenUser, its size first; the record starts with the address of the SID.
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'
    System::Alloc $2
    Pop $3
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i .r0'
    ${If} $0 <> 0
      System::Call '*$3(p .r4)'
      System::Call 'advapi32::ConvertSidToStringSidW(p r4, *p .r5) i .r0'
      ${If} $0 <> 0
        System::Call 'kernel32::lstrcpynW(w .R0, p r5, i ${NSIS_MAX_STRLEN})'
        System::Call 'kernel32::LocalFree(p r5)'
      ${EndIf}
    ${EndIf}
    System::Free $3
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  Push $R0
FunctionEnd

; This runs as a copy of the uninstaller in the temporary folder, which uninstall.exe
; starts and does not wait for: until that process has ended, its file cannot be
; deleted, and so neither can the folder. The deletion is tried again for a while,
; but not when the uninstaller runs in place (started with _?=), which never ends first.
Function un.DeleteUninstaller
  StrCpy $0 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ${AndIf} $EXEPATH != "$INSTDIR\uninstall.exe"
    ${AndIf} $0 < 100
      Sleep 100
      IntOp $0 $0 + 1
    ${Else}
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd

Section "un.Kivorama"
  SectionIn RO
  StrCpy $AbortTitle "$(MUI_UNTEXT_ABORT_TITLE)"
  StrCpy $AbortSubtitle "$(MUI_UNTEXT_ABORT_SUBTITLE)"
  ; Nothing goes while a program runs: a dialog left open could otherwise set a
  ; timer for a kivoshow that is gone, and a later install would find it running.
  Call un.WaitForPrograms
  Pop $0
  ${If} $0 = 0
    DetailPrint "$(NothingRemovedTitle)"
    StrCpy $AbortTitle "$(NothingRemovedTitle)"
    StrCpy $AbortSubtitle "$(NothingRemovedSubtitle)"
    Abort
  ${EndIf}
  !insertmacro ReleaseProgram $HeldKivoshow
  Delete "$INSTDIR\kivoshow.exe"
  !insertmacro ReleaseProgram $HeldKivoconf
  Delete "$INSTDIR\kivoconf.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\README-en.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "${INSTALL_LOG}"
  Call un.DeleteUninstaller
  !insertmacro DeleteMenuShortcuts
  RMDir "${MENU_FOLDER}"
  Delete "${LINK_STARTUP}"
  DeleteRegKey HKCU "${DESKTOP_MENU}\Kivorama.Next"
  DeleteRegKey HKCU "${DESKTOP_MENU}\Kivorama.Exclude"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; kivoconf's timer: a task of the user's own, named after the user because task
  ; names are the machine's. schtasks fails when there is none, which is fine.
  Call un.UserSid
  Pop $0
  ${If} $0 != ""
    nsExec::Exec '"$SYSDIR\schtasks.exe" /delete /tn "Kivorama $0" /f'
    Pop $0
  ${EndIf}
SectionEnd

; A user's settings, and the runner's folder of what it keeps for them (the
; history, the excluded pictures, the pictures' sizes), are never deleted unless
; they ask for it, and then go together: a list of excluded pictures without the
; history that it was made from would be a list nobody can see the reason for.
Section /o "un.$(UnSecSettingsName)" UnSecSettings
  Delete "$INSTDIR\KIVO.INI"
  ; A link in its place is removed as a link: RMDir /r would empty the folder it names.
  System::Call 'kernel32::GetFileAttributesW(w "${HISTORY_FOLDER}") i .r0'
  ${If} $0 = -1
  ${ElseIf} $0 & 0x400  ; FILE_ATTRIBUTE_REPARSE_POINT
    RMDir "${HISTORY_FOLDER}"
  ${Else}
    RMDir /r "${HISTORY_FOLDER}"
  ${EndIf}
SectionEnd

Section "-un.Folder"
  ; Only when it is empty: a kept settings file keeps its folder.
  RMDir "$INSTDIR"
SectionEnd

; An uninstall needs no space: the line that would say "0.0 KB" is hidden.
Function un.HideSpaceRequired
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $1 $0 1023  ; the page's "Space required" text
  ShowWindow $1 ${SW_HIDE}
FunctionEnd

Function un.onInit
  SetShellVarContext current
  ; /DELETESETTINGS ticks "also delete the settings file", for silent uninstalls above all.
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/DELETESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
