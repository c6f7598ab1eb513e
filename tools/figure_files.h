// The figure files of one run in a folder the user names, which others may write in too. Each
// file is written whole under a new name of its own (created, never opened if it exists, so a
// link, a FIFO or another program's file planted there is never followed or opened) and then
// renamed into place: a reader of the folder sees the previous file or the whole new one, and
// what stood under the name before (a link included) is replaced, not written through. The
// folder is opened once, and every file made, renamed or removed relative to it: renamed and
// a link put in its place during the run, it still gets the rest of the run's figures.
//
// A name already written in this run is not written again: the second figure of a slug gets
// <slug>-2.png, the third <slug>-3.png, and so on, so no figure asked for is lost to another.
//
// A run ended by SIGTERM, SIGINT or SIGHUP while a file is being written leaves no part of it:
// the ending handler (ending_signals.h) removes the file under its own name, held ready for
// it, then ends the program as the signal would have. The name is set and cleared in deferred
// stretches, so the handler never meets it half written, nor a name this run did not create.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "base/console.h"
#include "tools/ending_signals.h"

namespace ov::tool {

class FigureFiles {
 public:
  explicit FigureFiles(std::string dir) : dir_(std::move(dir)) {
    dir_fd_ = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) {
      open_error_ = errno;
      return;
    }
    part_dir = dir_fd_;
    on_ending_signal(remove_part);
  }
  ~FigureFiles() {
    if (dir_fd_ < 0) return;
    {
      const EndingDeferred held;
      part_armed = 0;
      part_dir = -1;
    }
    close(dir_fd_);
  }
  FigureFiles(const FigureFiles&) = delete;
  FigureFiles& operator=(const FigureFiles&) = delete;

  // The file name in the folder the next figure of `slug` goes to: <slug>.png, or with a
  // number the first time that name was already taken in this run.
  std::string next_name(const std::string& slug) {
    std::string name = slug + ".png";
    for (unsigned n = 2; !taken_.insert(name).second; ++n) name = slug + "-" + std::to_string(n) + ".png";
    return name;
  }

  // The path of file `name` in the folder, as messages show it.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Writes `bytes` as the file `name` in the folder (one next_name gave); the system's reason
  // when it could not be written whole, empty on success.
  std::string write(const std::string& name, std::string_view bytes) {
    if (dir_fd_ < 0) return std::strerror(open_error_);
    static unsigned serial = 0;
    std::string temp;
    int fd = -1;
    // A name of our own in the folder: O_EXCL refuses anything already there, a link included.
    while (fd < 0) {
      temp = "." + name + "." + std::to_string(getpid()) + "." + std::to_string(++serial) + ".tmp";
      const EndingDeferred held;
      fd = openat(dir_fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        arm(temp);
      } else if (errno != EEXIST && errno != EINTR) {
        return std::strerror(errno);
      }
    }
    const std::string_view parts[] = {bytes};
    int error = write_whole(fd, parts);
    if (close(fd) != 0 && !error && errno != EINTR) error = errno;
    {
      const EndingDeferred held;
      if (!error && renameat(dir_fd_, temp.c_str(), dir_fd_, name.c_str()) != 0) error = errno;
      if (error) unlinkat(dir_fd_, temp.c_str(), 0);
      part_armed = 0;
    }
    return error ? std::strerror(error) : std::string();
  }

 private:
  // The part-file the handler removes: its folder and name, and whether there is one. One run
  // writes one file at a time.
  static inline volatile sig_atomic_t part_armed = 0;
  static inline int part_dir = -1;
  static inline char part_name[256];  // NAME_MAX and its NUL: a longer name is never created

  static void arm(const std::string& temp) {
    if (temp.size() >= sizeof part_name) return;
    std::memcpy(part_name, temp.c_str(), temp.size() + 1);
    part_armed = 1;
  }

  // The ending step: async-signal-safe (unlinkat).
  static void remove_part() {
    if (part_armed && part_dir >= 0) unlinkat(part_dir, part_name, 0);
  }

  std::string dir_;
  int dir_fd_ = -1;
  int open_error_ = 0;
  std::set<std::string> taken_;
};

}  // namespace ov::tool
