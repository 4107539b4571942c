#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts on the next modal window once it is up: the test's hand on a modal
// dialog that blocks the test itself. Polls from the event loop that the modal
// window runs, and gives up after a while so that a test cannot hang.
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 10000) {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), timer, poll, timeoutMs]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
      *poll = nullptr;  // breaks the self-reference
      return;
    }
    if (timer->elapsed() > timeoutMs) {
      *poll = nullptr;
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
