// A print job whose device fails: while pages are drawn, or when the job
// ends. The failure reaches the caller, and a job that has begun is abandoned
// rather than handed on half made.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>

#include <optional>
#include <string>
#include <vector>

#include "printing/print_error.h"
#include "printing/qt_print_surface.h"
#include "printing/report_job.h"
#include "qtsupport/u32_text.h"

namespace {

// A PDF surface whose device fails on the given drawing, or at the end of the
// job, and which notes whether the job was abandoned.
class FailingSurface : public PdfWriterSurface {
 public:
  FailingSurface(QPdfWriter& writer, QFont& font, std::optional<int> failingRun, bool failsAtEnd)
      : PdfWriterSurface(writer, font, QStringLiteral("failing.pdf")),
        FailingRun(failingRun),
        FailsAtEnd(failsAtEnd) {}
  ~FailingSurface() override = default;
  FailingSurface(const FailingSurface&) = delete;
  FailingSurface& operator=(const FailingSurface&) = delete;

  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override {
    if (FailingRun && Runs == *FailingRun)
      throw PrintError("The device failed");
    PdfWriterSurface::DrawRun(x, y, run);
    ++Runs;
  }

  void EndJob() override {
    Ending = true;
    PdfWriterSurface::EndJob();
  }

  int Runs = 0;  // drawn
  bool Abandoned = false;

 protected:
  bool Failed() const override { return FailsAtEnd && Ending; }
  void Abandon() override { Abandoned = true; }

 private:
  std::optional<int> FailingRun;
  bool FailsAtEnd;
  bool Ending = false;
};

TEST(PrintJob, AFailingDeviceEndsTheJobWithItsErrorAndTheJobIsAbandoned) {
  std::vector<std::u32string> lines;
  for (int line = 1; line <= 200; ++line)
    lines.push_back(ToU32(QStringLiteral("line %1").arg(line)));
  const struct {
    const char* Name;
    std::optional<int> FailingRun;
    bool FailsAtEnd;
    std::string Error;
    int RunsDrawn;
  } cases[] = {
      {"first drawing", 0, false, "The device failed", 0},
      {"a drawing on the second page", 120, false, "The device failed", 120},
      {"the end of the job", std::nullopt, true, "The print job on failing.pdf failed", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter writer(&document);
    QFont font;
    FailingSurface surface(writer, font, c.FailingRun, c.FailsAtEnd);
    try {
      PrintReportJob(surface, lines);
      ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
      EXPECT_EQ(error.what(), c.Error);
    }
    EXPECT_EQ(surface.Runs, c.RunsDrawn);
    // A job that failed while pages were drawn is abandoned; one the device
    // failed at its end has ended already.
    EXPECT_EQ(surface.Abandoned, c.FailingRun.has_value());
  }
}

}  // namespace
