#pragma once

#include "desktop/window_description.h"
#include "options/program_version.h"

// The window that greets the user at start-up: without border or title bar,
// a bevelled panel with the picture, the program's name, its version, the
// owner's notice and the OK button, the only control that takes the focus.
namespace SplashWindowDescription {

// Not displayed: the window has no title bar.
inline constexpr const char* Title = "Dezezuvo Trelvane";

inline constexpr WindowSize ClientSize{340, 345};

// Fills the window with a raised outer and a raised inner bevel, one pixel
// each.
inline constexpr ControlDescription Panel1{.Name = "Panel1", .Rect = {0, 0, 340, 345}};
inline constexpr ControlDescription TopPanel{.Name = "TopPanel", .Rect = {2, 2, 336, 191}};
// In TopPanel, sized to its picture, which is drawn without the colour of
// its bottom-left pixel.
inline constexpr ControlDescription Image1{.Name = "Image1", .Rect = {24, 0, 0, 0}};

// The labels, centred, each painting its own rectangle: the two words of
// the name in the title font, then the version and the notice.
inline constexpr ControlDescription Label4{
    .Name = "Label4", .Caption = "Dezezuvo", .Rect = {2, 192, 336, 40}};
inline constexpr ControlDescription Label1{
    .Name = "Label1", .Caption = "Trelvane", .Rect = {2, 228, 336, 40}};
inline constexpr ControlDescription Label2{
    .Name = "Label2", .Caption = TRELVANE_SHOWN_VERSION, .Rect = {2, 272, 336, 13}};
inline constexpr ControlDescription Label3{.Name = "Label3", .Rect = {2, 288, 336, 13}};
inline constexpr FontDescription TitleFont{.Face = "Arial", .PixelHeight = 35, .Italic = true};

// The owner's notice in Label3: the copyright line of the licence, with the
// copyright sign where the window's font has one.
inline constexpr const char* Notice = "Copyright \u00A9 2026 The Trelvane developers";
inline constexpr const char* NoticeWithoutSign = "Copyright (c) 2026 The Trelvane developers";

inline constexpr ControlDescription ButtonPanel{.Name = "ButtonPanel", .Rect = {2, 302, 336, 41}};
// In ButtonPanel; the window's default button.
inline constexpr ControlDescription OKButton{
    .Name = "OKButton", .Caption = "OK", .Rect = {132, 8, 75, 25}};

}  // namespace SplashWindowDescription
