// ov-figures --png over a run that does not go as planned: ended by a signal while a file is
// being written, or its folder renamed and a link put in its place while it writes.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/run_command.h"
#include "tests/common/tool_process.h"

namespace {

using namespace ov::test;
namespace fs = std::filesystem;

const char kRequest[] = R"({"key":"sphere_measures","inputs":{"radius":2}})";

// The names in a folder, sorted.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool is_part_file(const std::string& name) { return name.size() > 4 && name.ends_with(".tmp"); }

// A run ended by SIGTERM, SIGINT or SIGHUP while it writes a figure's file leaves no part of it
// in the folder. The run is stopped (SIGSTOP) as each part-file appears; when the file is still
// there, the signal is sent and the run let go on, so it meets the signal with a part-file
// written; when the run had already renamed it into place, it goes on to the next.
TEST(OvFiguresPng, EndedBySignalLeavesNoPartFile) {
  const fs::path dir = temp_path("signalled_png");
  const std::string requests = temp_path("signalled_requests");
  {
    std::ofstream out(requests);
    for (int i = 0; i < 1000; ++i) out << kRequest << '\n';
  }
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    ToolProcess run(tool("ov-figures") + " --png " + dir.string() + " <" + requests + " >/dev/null 2>&1",
                    ToolProcess::Output::AsCommandSays);
    bool signalled = false;
    alignas(inotify_event) char events[4096];
    while (!signalled) {
      pollfd wait_for{watch, POLLIN, 0};
      if (poll(&wait_for, 1, 60'000) <= 0) break;  // the run ended without a part-file met
      const ssize_t got = read(watch, events, sizeof events);
      for (ssize_t at = 0; at < got && !signalled;) {
        const inotify_event* event = reinterpret_cast<const inotify_event*>(events + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->len == 0 || !is_part_file(event->name)) continue;
        kill(run.pid(), SIGSTOP);
        int status = 0;
        ASSERT_EQ(waitpid(run.pid(), &status, WUNTRACED), run.pid());
        ASSERT_TRUE(WIFSTOPPED(status));
        signalled = fs::exists(dir / event->name);
        if (signalled) kill(run.pid(), sig);
        kill(run.pid(), SIGCONT);
      }
    }
    close(watch);
    ASSERT_TRUE(signalled) << "no part-file was met while it was being written";
    const ToolProcess::End end = run.wait();
    EXPECT_EQ(end.signal, sig);
    for (const std::string& name : names_in(dir)) EXPECT_FALSE(is_part_file(name)) << name;
  }
  fs::remove_all(dir);
  fs::remove(requests);
}

// The folder is renamed and a link to another put in its place after the first answer: the
// second request's figures are written in the folder the run opened, now under its new name,
// and none where the link points.
TEST(OvFiguresPng, FolderSwappedForALinkMidRun) {
  const fs::path dir = temp_path("swapped_png"), moved = temp_path("swapped_png_moved"),
                 elsewhere = temp_path("swapped_png_elsewhere");
  for (const fs::path& p : {dir, moved, elsewhere}) fs::remove_all(p);
  fs::create_directories(dir);
  fs::create_directories(elsewhere);
  ToolProcess run(tool("ov-figures") + " --png " + dir.string() + " 2>/dev/null");
  ASSERT_TRUE(run.write(std::string(kRequest) + "\n"));
  EXPECT_EQ(run.read_line().rfind(R"({"outcome":"SOLVED","figures":[{)", 0), 0u);
  fs::rename(dir, moved);
  fs::create_directory_symlink(elsewhere, dir);
  ASSERT_TRUE(run.write(std::string(kRequest) + "\n"));
  EXPECT_EQ(run.read_line().rfind(R"({"outcome":"SOLVED","figures":[{)", 0), 0u);
  const ToolProcess::End end = run.wait();
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(names_in(moved), (std::vector<std::string>{"sphere-measures-live-1-2.png", "sphere-measures-live-1.png",
                                                       "sphere-measures-live-2-2.png", "sphere-measures-live-2.png"}));
  EXPECT_TRUE(names_in(elsewhere).empty());
  for (const fs::path& p : {dir, moved, elsewhere}) fs::remove_all(p);
}

}  // namespace
