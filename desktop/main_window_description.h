#pragma once

#include "desktop/window_description.h"
#include "options/program_version.h"

// The main window: the report view above a strip with the Load, Print and
// Done buttons, the loaded file's label and the Show Materials check box.
namespace MainWindowDescription {

inline constexpr const char* Title = "Trelvane " TRELVANE_SHOWN_VERSION;

// The client area that gives the window its 600 by 400 outer size with a
// standard frame; also its minimum. The controls are laid out for it.
inline constexpr WindowSize ClientSize{592, 373};

// The strip along the bottom edge, the full client width; the panel above
// it fills the rest and frames the report view with a border.
inline constexpr int BottomPanelHeight = 41;
inline constexpr int MainPanelBorder = 5;

// In the bottom strip, with the keys people try first. Done keeps its
// distance from the strip's right edge when the window is widened.
inline constexpr ControlDescription LoadButton{.Name = "LoadButton",
                                               .Caption = "&Load",
                                               .Rect = {4, 8, 75, 25},
                                               .Key = {.Letter = 'O', .Control = true}};
inline constexpr ControlDescription PrintButton{.Name = "PrintButton",
                                                .Caption = "&Print",
                                                .Rect = {92, 8, 75, 25},
                                                .Key = {.Letter = 'P', .Control = true}};
inline constexpr ControlDescription DoneButton{.Name = "DoneButton",
                                               .Caption = "&Done",
                                               .Rect = {512, 8, 75, 25},
                                               .Key = {.Letter = 'Q', .Control = true}};
inline constexpr int DoneButtonRightDistance = 5;
inline constexpr ControlDescription ShowMaterialsCheckbox{
    .Name = "ShowMaterialsCheckbox", .Caption = "Show Materials", .Rect = {392, 12, 97, 17}};
// Sized to its text, which grows to the right and is never cut: "File:"
// alone, or "File: " and the loaded file's name.
inline constexpr ControlDescription LoadedFileLabel{
    .Name = "LoadedFileLabel", .Caption = "File:", .Rect = {184, 14, 0, 0}};

// The report view fills the panel above the strip.
inline constexpr ControlDescription Memo{.Name = "Memo", .AccessibleName = "Calibration report"};
inline constexpr FontDescription MemoFont{.Face = "Courier New", .PixelHeight = 11, .Points = 8};

// The commands without a button: in the report view's context menu after
// its own entries, enabled while it shows a report, and their keys anywhere
// in the window. Save as PDF... is where a front-end offers it.
inline constexpr CommandDescription CompareCommand{.Name = "CompareAction",
                                                   .Caption = "Compare &with...",
                                                   .Key = {.Letter = 'K', .Control = true}};
inline constexpr CommandDescription SavePdfCommand{
    .Name = "SavePdfAction",
    .Caption = "Save as P&DF...",
    .Key = {.Letter = 'S', .Control = true, .Shift = true}};
inline constexpr CommandDescription ReloadCommand{
    .Name = "ReloadAction", .Caption = "&Reload", .Key = {.FunctionKey = 5}};

}  // namespace MainWindowDescription
