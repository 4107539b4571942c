#pragma once

#include <windows.h>

#include <utility>

// Small owners of Windows handles and GDI objects, so that nothing leaks on
// an early return or an error.

// A GDI object (font, brush, bitmap), deleted with the owner.
template <typename T>
class ScopedGdiObject {
 public:
  ScopedGdiObject() = default;
  explicit ScopedGdiObject(T object) : Object(object) {}
  ~ScopedGdiObject() { Reset(); }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
  ScopedGdiObject(ScopedGdiObject&& other) noexcept
      : Object(std::exchange(other.Object, nullptr)) {}
  ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      Object = std::exchange(other.Object, nullptr);
    }
    return *this;
  }

  T Get() const { return Object; }
  explicit operator bool() const { return Object != nullptr; }
  void Reset(T object = nullptr) {
    if (Object != nullptr)
      ::DeleteObject(Object);
    Object = object;
  }

 private:
  T Object = nullptr;
};

using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;

// Selects an object into a device context for the owner's lifetime.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : Dc(dc), Previous(::SelectObject(dc, object)) {}
  ~ScopedSelect() { ::SelectObject(Dc, Previous); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC Dc;
  HGDIOBJ Previous;
};

// A device context made with CreateDC or CreateCompatibleDC, deleted with the owner.
class ScopedDc {
 public:
  ScopedDc() = default;
  explicit ScopedDc(HDC dc) : Dc(dc) {}
  ~ScopedDc() {
    if (Dc != nullptr)
      ::DeleteDC(Dc);
  }
  ScopedDc(const ScopedDc&) = delete;
  ScopedDc& operator=(const ScopedDc&) = delete;
  ScopedDc(ScopedDc&& other) noexcept : Dc(std::exchange(other.Dc, nullptr)) {}
  ScopedDc& operator=(ScopedDc&&) = delete;

  HDC Get() const { return Dc; }
  explicit operator bool() const { return Dc != nullptr; }

 private:
  HDC Dc = nullptr;
};

// A window's device context from GetDC, released with the owner.
class ScopedWindowDc {
 public:
  explicit ScopedWindowDc(HWND window) : Window(window), Dc(::GetDC(window)) {}
  ~ScopedWindowDc() { ::ReleaseDC(Window, Dc); }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;

  HDC Get() const { return Dc; }

 private:
  HWND Window;
  HDC Dc;
};

// A paint cycle: BeginPaint and EndPaint.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : Window(window) { Dc = ::BeginPaint(window, &Paint); }
  ~ScopedPaint() { ::EndPaint(Window, &Paint); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  HDC Get() const { return Dc; }

 private:
  HWND Window;
  PAINTSTRUCT Paint{};
  HDC Dc = nullptr;
};

// Global memory from GlobalAlloc, freed with the owner unless released.
class ScopedGlobal {
 public:
  ScopedGlobal() = default;
  explicit ScopedGlobal(HGLOBAL memory) : Memory(memory) {}
  ~ScopedGlobal() {
    if (Memory != nullptr)
      ::GlobalFree(Memory);
  }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

  HGLOBAL Get() const { return Memory; }
  HGLOBAL Release() { return std::exchange(Memory, nullptr); }

 private:
  HGLOBAL Memory = nullptr;
};
