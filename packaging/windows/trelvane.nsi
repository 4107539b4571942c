; The Windows installer: Trelvane and trelvane-report, the sample files and
; the licence, a Start-menu entry, App Paths for both programs, an entry in
; Add/Remove Programs, and as components calibration files opened with
; Trelvane (on by default, /NOASSOC leaves it out) and the program's
; directory on the PATH (off by default, /PATH adds it). An upgrade keeps the
; components the earlier install chose, unless a switch says otherwise.
;
; Per machine into Program Files for an administrator (or per user with
; /CurrentUser, or on the install-mode page), per user into
; %LOCALAPPDATA%\Programs\Trelvane for a user without administrator rights,
; with HKCU entries only.
;
; Nothing is replaced or removed while a program of the install runs: the
; user is asked to close it (Retry / Cancel); a silent run stops with status 2
; and changes nothing. A file that cannot be written or removed stops the run
; with status 2, never with success. The earlier install, in this directory or
; another, is removed first by its own uninstaller; an older version over a
; newer one asks (silently: status 2). The uninstaller removes only what the
; installer wrote, gives back a default for .cal files that Trelvane took,
; and leaves the user's remembered directory (HKCU\Software\Quenlow\Trelvane)
; alone.
;
; makensis -DVERSION=2.0.0 -DSTAGE=<the files> -DHELPER=<trelvane-setup-helper.exe>
;          -DOUTFILE=<setup.exe> trelvane.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
; A file that cannot be written is not overwritten, with no question: the
; section sees the error and stops the install with its own message.
SetOverwrite try

!define PRODUCT "Trelvane"
!define PUBLISHER "Quenlow"
!define PROGID "Trelvane.CalibrationFile"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelvane"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths"
!define CLASSES_KEY "Software\Classes"
!define HELPER_PATH "$PLUGINSDIR\trelvane-setup-helper.exe"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_PAGE_CUSTOMFUNCTION_LEAVE InstallModeChosen
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "Sections.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "OriginalFilename" "trelvane-${VERSION}-setup.exe"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Trelvane developers"
; makensis gives the uninstaller the installer's version resource: the
; uninstaller says what it is.
!uninstfinalize 'python3 "${__FILEDIR__}/describe_uninstaller.py" "%1" \
  "FileDescription=${PRODUCT} ${VERSION} uninstaller" "OriginalFilename=uninstall.exe"' = 0

!define MUI_ICON "${__FILEDIR__}\..\..\win\resources\trelvane.ico"
!define MUI_UNICON "${__FILEDIR__}\..\..\win\resources\trelvane.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\trelvane.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var CommandLineDir
Var EarlierDir
Var EarlierVersion

; Tells the shell that file types changed.
!macro NotifyShell
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; The helper, unpacked for this run only.
!macro UnpackHelper
  InitPluginsDir
  File "/oname=${HELPER_PATH}" "${HELPER}"
!macroend

; Stops the run, after telling the user why (a silent run: status 2).
!macro Fail MESSAGE
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  Abort "${MESSAGE}"
!macroend

; What the installer and the uninstaller share; UN is "" or "un.".
!macro SharedFunctions UN

; The scope of the registry entries: "machine" or "user".
Function ${UN}PathScope
  ${If} $MultiUser.InstallMode == "AllUsers"
    Push "machine"
  ${Else}
    Push "user"
  ${EndIf}
FunctionEnd

; Sets $R1 to why the file $R2 cannot be replaced or removed, when another
; program has it open; leaves $R1 as it is otherwise.
Function ${UN}CheckFileFree
  ${If} $R1 == ""
  ${AndIf} ${FileExists} "$R2"
    ClearErrors
    FileOpen $R3 "$R2" a
    ${If} ${Errors}
      StrCpy $R1 "$R2 is in use by another program."
    ${Else}
      FileClose $R3
    ${EndIf}
  ${EndIf}
FunctionEnd

; Waits, asking the user, until no program of the install in the directory
; on the stack runs and none of its files is held open; stops the run when
; the user cancels, and at once when silent.
Function ${UN}WaitUntilNotInUse
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  check:
    StrCpy $R1 ""
    ClearErrors
    ExecWait '"${HELPER_PATH}" in-use "$R0"' $R2
    ${If} ${Errors}
      !insertmacro Fail "Could not find out whether Trelvane is running from $R0."
    ${ElseIf} $R2 == 1
      StrCpy $R1 "Trelvane is running from $R0."
    ${EndIf}
    ; A program of an earlier version marks nothing: its files tell.
    StrCpy $R2 "$R0\trelvane.exe"
    Call ${UN}CheckFileFree
    StrCpy $R2 "$R0\trelvane-report.exe"
    Call ${UN}CheckFileFree
    StrCpy $R2 "$R0\LICENSE.txt"
    Call ${UN}CheckFileFree
    ClearErrors
    FindFirst $R4 $R2 "$R0\samples\*.cal"
    ${DoUntil} ${Errors}
      StrCpy $R2 "$R0\samples\$R2"
      Call ${UN}CheckFileFree
      ClearErrors
      FindNext $R4 $R2
    ${Loop}
    FindClose $R4
    ${If} $R1 != ""
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$R1$\r$\n$\r$\nClose it, then click Retry." \
        /SD IDCANCEL IDRETRY check
      Abort "$R1"
    ${EndIf}
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

; Takes the install's directory off the PATH, when the installer put it
; there.
Function ${UN}RemovePathEntry
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ${If} $0 != ""
    Call ${UN}PathScope
    Pop $1
    ClearErrors
    ExecWait '"${HELPER_PATH}" remove-path $1 "$0"' $2
    ${If} ${Errors}
    ${OrIf} $2 != 0
      !insertmacro Fail "Could not take $0 off the PATH."
    ${EndIf}
    DeleteRegValue SHCTX "${UNINSTALL_KEY}" "PathEntry"
  ${EndIf}
FunctionEnd

; Removes what the installer wrote for .cal files, and nothing of other
; programs: the file type's default goes back to what it was before
; Trelvane took it.
Function ${UN}RemoveAssociation
  DeleteRegValue SHCTX "${CLASSES_KEY}\.cal\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "${CLASSES_KEY}\.cal\OpenWithProgids"
  ReadRegStr $0 SHCTX "${CLASSES_KEY}\.cal" ""
  ${If} $0 == "${PROGID}"
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "ReplacedCalDefault"
    ${If} $1 != ""
      WriteRegStr SHCTX "${CLASSES_KEY}\.cal" "" "$1"
    ${Else}
      DeleteRegValue SHCTX "${CLASSES_KEY}\.cal" ""
    ${EndIf}
  ${EndIf}
  DeleteRegValue SHCTX "${UNINSTALL_KEY}" "ReplacedCalDefault"
  DeleteRegKey /ifempty SHCTX "${CLASSES_KEY}\.cal"
  DeleteRegKey SHCTX "${CLASSES_KEY}\${PROGID}"
  !insertmacro NotifyShell
FunctionEnd

!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

Section "-Prepare"
  ${If} $EarlierVersion != ""
    ${VersionCompare} "$EarlierVersion" "${VERSION}" $0
    ${If} $0 == 1
      MessageBox MB_YESNO|MB_ICONQUESTION \
        "Trelvane $EarlierVersion is installed in $EarlierDir; it is newer than this version, ${VERSION}.$\r$\n$\r$\nReplace it with version ${VERSION}?" \
        /SD IDNO IDYES older_accepted
      Abort "Trelvane $EarlierVersion stays installed."
      older_accepted:
    ${EndIf}
  ${EndIf}
  Push $INSTDIR
  Call WaitUntilNotInUse
  ${If} $EarlierDir != ""
  ${AndIf} ${FileExists} "$EarlierDir\*.*"
    ${If} $EarlierDir != $INSTDIR
      Push $EarlierDir
      Call WaitUntilNotInUse
    ${EndIf}
    Call RemoveEarlierInstall
  ${EndIf}
SectionEnd

Section "Trelvane" SecProgram
  SectionIn RO
  ClearErrors
  SetOutPath "$INSTDIR"
  File "${STAGE}\trelvane.exe"
  File "${STAGE}\trelvane-report.exe"
  File "${STAGE}\LICENSE.txt"
  SetOutPath "$INSTDIR\samples"
  File "${STAGE}\samples\*.cal"
  SetOutPath "$INSTDIR"
  ${If} ${Errors}
    !insertmacro Fail "Some of Trelvane's files could not be written into $INSTDIR (see the details). \
      Close what uses them and run the installer again."
  ${EndIf}

  ; Registered once the files are there, so that a failure after this point
  ; leaves an install that can be removed.
  ${GetTime} "" "L" $2 $3 $4 $5 $6 $7 $8
  StrCpy $9 "$4$3$2"
  ClearErrors
  WriteUninstaller "$INSTDIR\uninstall.exe"
  Call ModeSwitch
  Pop $1
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trelvane.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $1'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $1 /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$9"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecProgram} $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $2

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\trelvane.exe" "" "$INSTDIR\trelvane.exe" 0 \
    SW_SHOWNORMAL "" "Calibration report viewer"
  ; "trelvane" and "trelvane-report" from Run and from "start".
  WriteRegStr SHCTX "${APP_PATHS_KEY}\trelvane.exe" "" "$INSTDIR\trelvane.exe"
  WriteRegStr SHCTX "${APP_PATHS_KEY}\trelvane.exe" "Path" "$INSTDIR"
  WriteRegStr SHCTX "${APP_PATHS_KEY}\trelvane-report.exe" "" "$INSTDIR\trelvane-report.exe"
  WriteRegStr SHCTX "${APP_PATHS_KEY}\trelvane-report.exe" "Path" "$INSTDIR"
  ${If} ${Errors}
    !insertmacro Fail "Trelvane could not be registered in $INSTDIR (see the details)."
  ${EndIf}
SectionEnd

Section "Open .cal files with Trelvane" SecAssociation
  ClearErrors
  WriteRegStr SHCTX "${CLASSES_KEY}\${PROGID}" "" "Spreader calibration file"
  WriteRegStr SHCTX "${CLASSES_KEY}\${PROGID}\DefaultIcon" "" "$INSTDIR\trelvane.exe,0"
  WriteRegStr SHCTX "${CLASSES_KEY}\${PROGID}\shell\open\command" "" '"$INSTDIR\trelvane.exe" "%1"'
  WriteRegNone SHCTX "${CLASSES_KEY}\.cal\OpenWithProgids" "${PROGID}"
  ${If} ${Errors}
    !insertmacro Fail "Calibration files could not be registered (see the details)."
  ${EndIf}
  ; The default only when no other program owns .cal: when it names no file
  ; type, or one that no longer exists. What it named comes back on
  ; uninstall.
  ReadRegStr $0 HKCR ".cal" ""
  StrCpy $1 "free"
  ${If} $0 != ""
  ${AndIf} $0 != "${PROGID}"
    ClearErrors
    EnumRegKey $2 HKCR "$0" 0
    ${IfNot} ${Errors}
      StrCpy $1 "owned"
    ${EndIf}
  ${EndIf}
  ${If} $1 == "free"
    ReadRegStr $2 SHCTX "${CLASSES_KEY}\.cal" ""
    ; (Reading a value that is not there sets the error flag.)
    ClearErrors
    ${If} $2 != ""
    ${AndIf} $2 != "${PROGID}"
      WriteRegStr SHCTX "${UNINSTALL_KEY}" "ReplacedCalDefault" "$2"
    ${EndIf}
    WriteRegStr SHCTX "${CLASSES_KEY}\.cal" "" "${PROGID}"
    ${If} ${Errors}
      !insertmacro Fail "Calibration files could not be made to open with Trelvane."
    ${EndIf}
  ${EndIf}
  !insertmacro NotifyShell
SectionEnd

Section /o "Add Trelvane to the PATH" SecPath
  Call PathScope
  Pop $0
  ClearErrors
  ExecWait '"${HELPER_PATH}" add-path $0 "$INSTDIR"' $1
  ${If} ${Errors}
  ${OrIf} $1 == 2
    !insertmacro Fail "Could not add $INSTDIR to the PATH."
  ${ElseIf} $1 == 0
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR"
  ${EndIf}
SectionEnd

; An upgrade without a component that the earlier install had takes it away.
Section "-Finish"
  ${IfNot} ${SectionIsSelected} ${SecAssociation}
    Call RemoveAssociation
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SecPath}
    Call RemovePathEntry
  ${EndIf}
SectionEnd

; The earlier install, removed by its own uninstaller before anything is
; written, so that none of its files stays behind, wherever it is; run in
; place, so that its status tells.
Function RemoveEarlierInstall
  ${IfNot} ${FileExists} "$EarlierDir\uninstall.exe"
    ${If} $EarlierDir == $INSTDIR
      Return
    ${EndIf}
    !insertmacro Fail "Trelvane $EarlierVersion is installed in $EarlierDir without its uninstaller. \
      Install into $EarlierDir, or remove that copy first."
  ${EndIf}
  Call ModeSwitch
  Pop $1
  ClearErrors
  ExecWait '"$EarlierDir\uninstall.exe" /S $1 _?=$EarlierDir' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    !insertmacro Fail "Trelvane $EarlierVersion in $EarlierDir could not be removed. Uninstall it first."
  ${EndIf}
  ClearErrors
  Delete "$EarlierDir\uninstall.exe"
  ${If} ${Errors}
    !insertmacro Fail "$EarlierDir\uninstall.exe could not be removed."
  ${EndIf}
  RMDir "$EarlierDir"
FunctionEnd

; The uninstaller's switch for the install mode of this install.
Function ModeSwitch
  ${If} $MultiUser.InstallMode == "AllUsers"
    Push "/AllUsers"
  ${Else}
    Push "/CurrentUser"
  ${EndIf}
FunctionEnd

; The components: as the earlier install of this scope chose them, or on by
; default for .cal files and off for the PATH; the command line decides over
; both.
Function ChooseComponents
  ReadRegStr $EarlierDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $EarlierVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  !insertmacro SelectSection ${SecAssociation}
  !insertmacro UnselectSection ${SecPath}
  ${If} $EarlierDir != ""
    ReadRegStr $0 SHCTX "${CLASSES_KEY}\${PROGID}" ""
    ${If} $0 == ""
      !insertmacro UnselectSection ${SecAssociation}
    ${EndIf}
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "PathEntry"
    ${If} $0 != ""
      !insertmacro SelectSection ${SecPath}
    ${EndIf}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/NOASSOC" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecAssociation}
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/PATH" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecPath}
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  ; MultiUser sets the directory of the install mode: /D= decides over it.
  StrCpy $CommandLineDir $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $CommandLineDir != ""
    StrCpy $INSTDIR $CommandLineDir
  ${EndIf}
  !insertmacro UnpackHelper
  Call ChooseComponents
FunctionEnd

Function InstallModeChosen
  Call ChooseComponents
FunctionEnd

Section "Uninstall"
  Push $INSTDIR
  Call un.WaitUntilNotInUse
  ; The files first: should one be held open after all, the entry in
  ; Add/Remove Programs stays, to try again.
  ClearErrors
  Delete "$INSTDIR\trelvane.exe"
  Delete "$INSTDIR\trelvane-report.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\samples\*.cal"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ${If} ${Errors}
    !insertmacro Fail "Some of Trelvane's files in $INSTDIR could not be removed (see the details). \
      Close what uses them and uninstall again."
  ${EndIf}
  ; Left when it holds files of the user's.
  RMDir "$INSTDIR\samples"
  ; Run in place (_?=), the uninstaller cannot remove itself: who ran it does.
  ${If} $EXEDIR != $INSTDIR
    ; The copy that started this one may take a moment to end.
    StrCpy $1 "in use"
    ${For} $0 1 50
      ClearErrors
      Delete "$INSTDIR\uninstall.exe"
      ${IfNot} ${Errors}
        StrCpy $1 ""
        ${Break}
      ${EndIf}
      Sleep 100
    ${Next}
    ${If} $1 != ""
      !insertmacro Fail "$INSTDIR\uninstall.exe could not be removed."
    ${EndIf}
    RMDir "$INSTDIR"
  ${EndIf}

  Call un.RemovePathEntry
  Call un.RemoveAssociation
  DeleteRegKey SHCTX "${APP_PATHS_KEY}\trelvane.exe"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}\trelvane-report.exe"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
  SetRegView 64
  ; MultiUser would take the directory from the registry: the uninstaller
  ; removes the install it belongs to.
  StrCpy $CommandLineDir $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  StrCpy $INSTDIR $CommandLineDir
  !insertmacro UnpackHelper
FunctionEnd
