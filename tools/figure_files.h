// The figure files of one run in a folder the user names, which others may write in too. Each
// file is written whole under a new name of its own (created, never opened if it exists, so a
// link, a FIFO or another program's file planted there is never followed or opened) and then
// renamed into place: a reader of the folder sees the previous file or the whole new one, and
// what stood under the name before (a link included) is replaced, not written through.
//
// A name already written in this run is not written again: the second figure of a slug gets
// <slug>-2.png, the third <slug>-3.png, and so on, so no figure asked for is lost to another.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace ov::tool {

class FigureFiles {
 public:
  explicit FigureFiles(std::string dir) : dir_(std::move(dir)) {}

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
    static unsigned serial = 0;
    const int dir_fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) return std::strerror(errno);
    std::string temp;
    int fd = -1;
    // A name of our own in the folder: O_EXCL refuses anything already there, a link included.
    while (fd < 0) {
      temp = "." + name + "." + std::to_string(getpid()) + "." + std::to_string(++serial) + ".tmp";
      fd = openat(dir_fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST && errno != EINTR) {
        const int error = errno;
        close(dir_fd);
        return std::strerror(error);
      }
    }
    int error = 0;
    for (size_t done = 0; done < bytes.size() && !error;) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n > 0) done += static_cast<size_t>(n);
      else if (n < 0 && errno != EINTR) error = errno;
      else if (n == 0) error = EIO;
    }
    if (close(fd) != 0 && !error && errno != EINTR) error = errno;
    if (!error && renameat(dir_fd, temp.c_str(), dir_fd, name.c_str()) != 0) error = errno;
    if (error) unlinkat(dir_fd, temp.c_str(), 0);
    close(dir_fd);
    return error ? std::strerror(error) : std::string();
  }

 private:
  std::string dir_;
  std::set<std::string> taken_;
};

}  // namespace ov::tool
