#pragma once

#include <QString>

class QPrinter;

// Makes sure a job for a printer queue reaches the spooler. Qt hands the
// finished document to the spooler without telling whether it was taken, so
// a queue that rejects jobs, or a spooler that has stopped, would lose the
// job without a word.
class SpoolerWatch {
 public:
  // Before the job begins. Throws PrintError when the queue does not accept jobs.
  explicit SpoolerWatch(const QPrinter& printer);

  // After the job has ended. Throws PrintError when no new job reached the queue.
  void ConfirmJobQueued() const;

 private:
  QString Queue;  // empty when the job goes to a file
  int LastJobBefore = 0;
};
