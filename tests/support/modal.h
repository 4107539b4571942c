#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Calls step from the running event loop (also a modal window's) now and
// every 10 ms after, until it returns true. The loop goes on meanwhile.
inline void PollFromEventLoop(std::function<bool()> step) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [step = std::move(step), poll] {
    if (step()) {
      *poll = nullptr;  // breaks the self-reference
      return;
    }
    QTimer::singleShot(10, [poll] {
      if (*poll)
        (*poll)();
    });
  };
  QTimer::singleShot(0, [poll] {
    if (*poll)
      (*poll)();
  });
}

// Acts on the next modal window once it is up: the test's hand on a modal
// dialog that blocks the test itself. Gives up after a while so that a test
// cannot hang.
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 10000) {
  QElapsedTimer waited;
  waited.start();
  PollFromEventLoop([act = std::move(act), waited, timeoutMs] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
      return true;
    }
    return waited.elapsed() > timeoutMs;
  });
}
