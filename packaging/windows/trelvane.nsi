; The Windows installer: Trelvane and trelvane-report, the sample files and
; the licence in Program Files, a Start-menu entry, calibration files opened
; with Trelvane, and an entry in Add/Remove Programs whose uninstaller
; removes all of it. The user's remembered directory
; (HKCU\Software\Quenlow\Trelvane) is the user's and stays.
;
; makensis -DVERSION=2.0.0 -DSTAGE=<the files> -DOUTFILE=<setup.exe> trelvane.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Trelvane"
!define PUBLISHER "Quenlow"
!define PROGID "Trelvane.CalibrationFile"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Trelvane developers"

!define MUI_ICON "${STAGE}\trelvane.ico"
!define MUI_UNICON "${STAGE}\trelvane.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\trelvane.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; Tells the shell that file types changed.
!macro NotifyShell
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Trelvane"
  SetOutPath "$INSTDIR"
  File "${STAGE}\trelvane.exe"
  File "${STAGE}\trelvane-report.exe"
  File "${STAGE}\LICENSE.txt"
  SetOutPath "$INSTDIR\samples"
  File "${STAGE}\samples\*.cal"
  SetOutPath "$INSTDIR"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0 \
    SW_SHOWNORMAL "" "Calibration report viewer"

  ; Calibration files open with Trelvane.
  WriteRegStr HKCR ".cal" "" "${PROGID}"
  WriteRegStr HKCR "${PROGID}" "" "Spreader calibration file"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\trelvane.exe,0"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\trelvane.exe" "%1"'
  !insertmacro NotifyShell

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trelvane.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\trelvane.exe"
  Delete "$INSTDIR\trelvane-report.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\samples\*.cal"
  RMDir "$INSTDIR\samples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; The file type only while it is still ours: another program may have
  ; taken it since.
  ReadRegStr $0 HKCR ".cal" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKCR ".cal"
  DeleteRegKey HKCR "${PROGID}"
  !insertmacro NotifyShell

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
