; Kivorama's per-user installer and its uninstaller, which keeps the settings file.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.2.0 -DSTAGE=<folder of the packaged files>
;          -DLICENSE_PAGE=<the licence in paragraphs> -DOUTFILE=<setup.exe> kivorama.nsi

!pragma warning error all
; The programs are 64-bit, and so is the only Wine that tests it.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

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
!define LINK_STARTUP "$SMSTARTUP\Kivorama.lnk"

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
LangString UnSecSettingsName ${LANG_ENGLISH} "Also delete my settings (KIVO.INI)"
LangString UnSecSettingsName ${LANG_JAPANESE} "設定ファイルも削除する"
LangString LinkSettings ${LANG_ENGLISH} "${SETTINGS_EN}"
LangString LinkSettings ${LANG_JAPANESE} "${SETTINGS_JA}"
LangString LinkChange ${LANG_ENGLISH} "${CHANGE_EN}"
LangString LinkChange ${LANG_JAPANESE} "${CHANGE_JA}"

!macro DeleteMenuShortcuts
  Delete "${MENU_FOLDER}\${SETTINGS_EN}.lnk"
  Delete "${MENU_FOLDER}\${CHANGE_EN}.lnk"
  Delete "${MENU_FOLDER}\${SETTINGS_JA}.lnk"
  Delete "${MENU_FOLDER}\${CHANGE_JA}.lnk"
!macroend

Section "$(SecProgramName)" SecProgram
  SectionIn RO
  ; Never KIVO.INI: an install over an earlier one leaves the settings as they are.
  SetOutPath "$INSTDIR"
  File "${STAGE}/kivoshow.exe"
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
  ; Made again below when it is still chosen.
  Delete "${LINK_STARTUP}"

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
; so that the first change at logon has a folder to walk. kivoconf writes only a
; section that is missing, and shows no window for it.
Section "-FirstSetting" SecFirstSetting
  ExecWait '"$INSTDIR\kivoconf.exe" /firstsetting'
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
  Delete "$INSTDIR\kivoshow.exe"
  Delete "$INSTDIR\kivoconf.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\README-en.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Call un.DeleteUninstaller
  !insertmacro DeleteMenuShortcuts
  RMDir "${MENU_FOLDER}"
  Delete "${LINK_STARTUP}"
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

; A user's settings are never deleted unless they ask for it.
Section /o "un.$(UnSecSettingsName)" UnSecSettings
  Delete "$INSTDIR\KIVO.INI"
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
