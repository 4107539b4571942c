#pragma once

// The owner's notice on the splash window: the copyright line of the
// licence, with the copyright sign where the window's font has one.
inline constexpr const char* SplashNotice = "Copyright \u00A9 2026 The Trelvane developers";
inline constexpr const char* SplashNoticeWithoutSign = "Copyright (c) 2026 The Trelvane developers";
