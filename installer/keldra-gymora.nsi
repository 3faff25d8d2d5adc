; The per-user installer of the Windows program: no administrator rights, everything under the
; user's own profile and registry hive. Built by cmake/windows_program.cmake, which passes the
; identity: PRODUCT_NAME, PRODUCT_VERSION, PRODUCT_VERSION_QUAD, PACKAGE_ID, PUBLISHER, and the
; files: PROGRAM (the built keldra-gymora.exe), ICON, OUTFILE.
;
; Silent with /S. The user's data (the private data folder, the browser profile inside it, the
; files saved into Documents) live outside the installation folder and are never touched, by the
; installer nor by the uninstaller.

; The program is 64-bit only, and so is its installer (which also lets Wine without 32-bit support run it).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define PROGRAM_FILE "keldra-gymora.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PACKAGE_ID}"
; How long a still-running application is waited for before the user is asked (or, silent, the
; installation stops): 60 checks, 500 ms apart.
!define WAIT_CHECKS 60
!define WAIT_STEP_MS 500
; Exit code of a silent run stopped because the application kept running.
!define EXIT_PROGRAM_RUNNING 3

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PUBLISHER}"

VIProductVersion "${PRODUCT_VERSION_QUAD}"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT_NAME}"
VIAddVersionKey /LANG=1036 "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"
!define MUI_FINISHPAGE_RUN_TEXT "Ouvrir ${PRODUCT_NAME}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; A running program holds its executable open: as long as the file cannot be opened for writing,
; the application is still running (an update starts this installer just before the application
; closes itself). Waits, then asks the user; a silent run stops with EXIT_PROGRAM_RUNNING.
!macro WAIT_FOR_PROGRAM_EXIT
  StrCpy $R1 0
  ${DoWhile} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    ClearErrors
    FileOpen $R0 "$INSTDIR\${PROGRAM_FILE}" a
    ${IfNot} ${Errors}
      FileClose $R0
      ${ExitDo}
    ${EndIf}
    IntOp $R1 $R1 + 1
    ${If} $R1 >= ${WAIT_CHECKS}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT_NAME} est encore ouvert. Fermez l'application, puis appuyez sur Réessayer." \
        /SD IDCANCEL IDRETRY +3
      SetErrorLevel ${EXIT_PROGRAM_RUNNING}
      Quit
      StrCpy $R1 0
    ${EndIf}
    Sleep ${WAIT_STEP_MS}
  ${Loop}
!macroend

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "${PRODUCT_NAME}"
  !insertmacro WAIT_FOR_PROGRAM_EXIT
  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM_FILE}" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"

  CreateShortcut "$SMPROGRAMS\${PRODUCT_NAME}.lnk" "$INSTDIR\${PROGRAM_FILE}"
  CreateShortcut "$DESKTOP\${PRODUCT_NAME}.lnk" "$INSTDIR\${PROGRAM_FILE}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put in place, by name; the folder goes only when nothing else is left.
Section "Uninstall"
  !insertmacro WAIT_FOR_PROGRAM_EXIT
  Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
  Delete "$DESKTOP\${PRODUCT_NAME}.lnk"
  Delete "$INSTDIR\${PROGRAM_FILE}"
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
