/*
 * Checks on a POSIX system which paths IsPlainExistingFile accepts and when FileTimeText refuses
 * to give a time. One temporary directory is filled with real files, links, a FIFO and a bound
 * socket, then a table pairs each path with its answer.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "report/file_info.h"
#include "tests/support/temp_dir.h"

// These tests run with TZ=UTC, so local time is the stored time.
namespace {

TEST(FileInfoPosix, OnlyAnExistingRegularFileWithoutWildcardsCounts) {
  const TempDir dir;
  const auto fileAt = [&](const std::string& name) {
    std::string path = dir.Write(name, {1, 2, 3});
    // A date inside the range that converts, so the date cannot be why a name is refused.
    SetModificationTime(path, Utc(2020, 1, 1, 0, 0, 0));
    return path;
  };
  const std::string plain = fileAt("f.cal");
  // '*' and '?' are legal in POSIX names, so these files exist and only their names can rule them
  // out.
  const std::string star = fileAt("*.cal");
  const std::string question = fileAt("a?.cal");
  const std::string link = dir / "link.cal";
  ASSERT_EQ(::symlink(plain.c_str(), link.c_str()), 0);
  const std::string dangling = dir / "dangling.cal";
  ASSERT_EQ(::symlink((dir / "gone").c_str(), dangling.c_str()), 0);
  const std::string loop = dir / "loop.cal";
  // A link to itself exists, but following it fails.
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address is zeroed and its last byte left alone, so the path stays null-terminated.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const struct {
    std::string Name;
    bool Expected;
  } cases[] = {
      {plain, true},     {link, true},  // links are followed
      {star, false},     {question, false},   {dir / "missing.cal", false},
      {dangling, false}, {loop, false},       {dir.Path.string(), false},
      {fifo, false},     {socketPath, false}, {"/dev/null", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPlainExistingFile(c.Name), c.Expected) << c.Name;
  ::close(sock);

  EXPECT_THROW(FileTimeText(dir.Path.string()), DateEncodeError);
  EXPECT_THROW(FileTimeText(dir / "missing.cal"), DateEncodeError);
}

}  // namespace
