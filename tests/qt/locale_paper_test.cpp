// A PDF file has no queue to give its paper: it is printed on the locale's, and the file names that
// paper as its page size.

#include "qt/locale_paper.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/pdf_page_size.h"
#include "qt/printer_job.h"
#include "support/temp_folder.h"

namespace vellora::qt {
namespace {

TEST(LocalePaper, AStandardSizeInWholeMillimetresIsThatPaper) {
  const struct {
    int width, height;
    QPageSize::PageSizeId paper;
  } cases[] = {
      {210, 297, QPageSize::A4},    {297, 210, QPageSize::A4},   {216, 279, QPageSize::Letter},
      {216, 356, QPageSize::Legal}, {148, 210, QPageSize::A5},   {0, 0, QPageSize::A4},
      {100, 100, QPageSize::A4},    {-5, 400000, QPageSize::A4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paper_of_size(c.width, c.height).id(), c.paper) << c.width << " x " << c.height;
}

// The locale variables as a session sets them, for as long as the object lives.
class SessionLocale {
 public:
  SessionLocale(const std::string& locale, const std::string& folder) {
    for (const char* name : {"LC_ALL", "LOCPATH"})
      if (const char* value = std::getenv(name)) kept_.emplace_back(name, value);
    setenv("LC_ALL", locale.c_str(), 1);
    if (folder.empty())
      unsetenv("LOCPATH");
    else
      setenv("LOCPATH", folder.c_str(), 1);
  }
  ~SessionLocale() {
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
  }
  SessionLocale(const SessionLocale&) = delete;
  SessionLocale& operator=(const SessionLocale&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> kept_;
};

TEST(LocalePaper, APdfFileIsPrintedOnTheLocalesPaperAndNamesIt) {
  test::TempFolder folder;
  // A locale of the United States, made for the test from the system's locale sources.
  QProcess::execute(
      QStringLiteral("localedef"),
      {"-i", "en_US", "-f", "UTF-8", QString::fromStdString((folder.path / "en_US.UTF-8").string())});
  const bool us_made = std::filesystem::exists(folder.path / "en_US.UTF-8" / "LC_PAPER");
  const struct {
    const char* locale;
    std::string folder;
    const char* named;
    double paper_height;  // in twips
  } cases[] = {
      {"C", "", "(A4)", 841.89 * 20},
      {"en_US.UTF-8", folder.path.string(), "(letter)", 792 * 20},
      {"xx_NOWHERE.UTF-8", "", "(A4)", 841.89 * 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    if (std::string(c.locale) == "en_US.UTF-8" && !us_made) {
      ADD_FAILURE() << "localedef could not make en_US.UTF-8 (install locales: tools/setup.sh)";
      continue;
    }
    const SessionLocale session(c.locale, c.folder);
    const std::string pdf = (folder.path / (std::string(c.locale) + ".pdf")).string();
    const std::unique_ptr<platform::PrintJob> job = start_pdf_job(pdf, "Vellora");
    ASSERT_NE(job, nullptr);
    EXPECT_NEAR(job->paper_height(), c.paper_height, 20);
    job->page().line(100, 100, 1000, 100, {.width = 4});
    ASSERT_TRUE(job->end_document());
    const std::string size = test::pdf_page_size(pdf);
    EXPECT_TRUE(size.ends_with(c.named)) << size;
  }
}

}  // namespace
}  // namespace vellora::qt
