// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qtsettingsstore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>

namespace klossa {

namespace {

// The groups the game reads; every other line of the file is the player's and stays as it is.
const std::set<std::string> kOwnedGroups = {"Startup", "Preferences"};

// The new file's name while it is written, and the names a save killed part way leaves behind
// (earlier versions also left a ".lock" beside theirs).
constexpr std::string_view kFreshPrefix = ".Klossa.conf-";
constexpr std::size_t kFreshRandom = 6;

std::string Reason(int error) {
  return std::strerror(error);
}

std::string Shown(const std::string& path) {
  return QFile::decodeName(path.c_str()).toStdString();
}

// ---- The file's text ----

bool Blank(char ch) {
  return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

// A value in double quotes keeps blanks at its ends and line breaks; anything else is the text
// as it stands, so a hand-written value means what it says.
std::string Decoded(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::string(raw);
  std::string text;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    char ch = raw[i];
    if (ch == '\\' && i + 2 < raw.size()) {
      ch = raw[++i];
      if (ch == 'n') ch = '\n';
      if (ch == 'r') ch = '\r';
      if (ch == 't') ch = '\t';
      if (ch == '0') ch = '\0';
    }
    text += ch;
  }
  return text;
}

std::string Encoded(const std::string& value) {
  const bool plain =
      value.empty() || (!Blank(value.front()) && !Blank(value.back()) && value.front() != '"' &&
                        value.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos);
  if (plain) return value;
  std::string text = "\"";
  for (char ch : value) {
    if (ch == '\n')
      text += "\\n";
    else if (ch == '\r')
      text += "\\r";
    else if (ch == '\0')
      text += "\\0";
    else if (ch == '"' || ch == '\\')
      text += {'\\', ch};
    else
      text += ch;
  }
  return text + "\"";
}

// Where the keys of the groups asked for stand in the file's text, so that one can be changed
// or added without touching any other byte.
struct IniLayout {
  struct Entry {
    std::size_t begin, end;  // the value's bytes, between the blanks after '=' and the line's end
    std::string value;
  };
  struct Group {
    std::size_t end;    // just past its last key's line (or its header's)
    bool unterminated;  // that line is the file's last and has no line break
  };
  std::map<std::pair<std::string, std::string>, Entry> entries;  // a key written twice: the last
  std::map<std::string, Group> groups;                           // a group written twice: the last
  std::string lineBreak = "\n";                                  // the file's own
  bool endsWithBreak = true;
};

struct Line {
  std::size_t begin, contentEnd, next;
  bool terminated;
};

Line LineAt(std::string_view text, std::size_t begin) {
  const std::size_t newline = text.find('\n', begin);
  const bool terminated = newline != std::string_view::npos;
  std::size_t end = terminated ? newline : text.size();
  if (end > begin && text[end - 1] == '\r') --end;
  return {begin, end, terminated ? newline + 1 : text.size(), terminated};
}

// A line of the group in force: "key=value" with blanks around either, or anything else, which
// is left alone.
void ReadKeyLine(std::string_view text, const Line& line, const std::string& group,
                 IniLayout& layout) {
  const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trimmed(content.substr(0, equals));
  if (key.empty() || key.front() == ';' || key.front() == '#') return;
  std::size_t begin = line.begin + equals + 1;
  std::size_t end = line.contentEnd;
  while (begin < end && Blank(text[begin])) ++begin;
  while (end > begin && Blank(text[end - 1])) --end;
  layout.entries[{group, std::string(key)}] = {begin, end,
                                               Decoded(text.substr(begin, end - begin))};
  layout.groups[group] = {line.next, !line.terminated};
}

IniLayout Layout(std::string_view text, const std::set<std::string>& wanted) {
  IniLayout layout;
  layout.endsWithBreak = text.empty() || text.back() == '\n';
  // A byte-order mark an editor put before the first group is no part of its name.
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  bool breakSeen = false;
  std::string group;  // keys before the first header are in a group of their own, never ours
  bool inWanted = false;
  while (at < text.size()) {
    const Line line = LineAt(text, at);
    at = line.next;
    if (line.terminated && !breakSeen) {
      breakSeen = true;
      if (line.contentEnd + 1 < line.next) layout.lineBreak = "\r\n";
    }
    const std::string_view content = Trimmed(text.substr(line.begin, line.contentEnd - line.begin));
    const std::size_t close = content.find(']');
    if (!content.empty() && content.front() == '[' && close != std::string_view::npos) {
      group = std::string(Trimmed(content.substr(1, close - 1)));
      inWanted = wanted.count(group) > 0;
      if (inWanted) layout.groups[group] = {line.next, !line.terminated};
      continue;
    }
    if (inWanted) ReadKeyLine(text, line, group, layout);
  }
  return layout;
}

struct Edit {
  std::size_t at, length;
  std::string text;
};

// The file's text with the given keys set: a key that is there gets its new value on its own
// line, a new key goes after the last of its group, a new group at the end.
std::string Edited(
    std::string_view text, const IniLayout& layout,
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>>& changes) {
  const std::string& br = layout.lineBreak;
  std::vector<Edit> edits;
  std::map<std::string, std::string> added;  // by group: its new lines
  std::vector<std::string> newGroups;
  for (const auto& [key, value] : changes) {
    if (const auto found = layout.entries.find(key); found != layout.entries.end()) {
      const auto& entry = found->second;
      edits.push_back({entry.begin, entry.end - entry.begin, Encoded(value)});
      continue;
    }
    if (!layout.groups.count(key.first) && !added.count(key.first)) newGroups.push_back(key.first);
    added[key.first] += key.second + "=" + Encoded(value) + br;
  }
  for (const auto& [group, lines] : added) {
    const auto place = layout.groups.find(group);
    if (place == layout.groups.end()) continue;
    edits.push_back(
        {place->second.end, 0, (place->second.unterminated ? br : std::string()) + lines});
  }
  if (!newGroups.empty()) {
    // After a blank line, as between the groups a save has always written.
    const bool endsWithBreak =
        layout.endsWithBreak || std::any_of(edits.begin(), edits.end(), [&text](const Edit& e) {
          return e.at == text.size() && e.length == 0;  // new lines of the last group
        });
    std::string tail = text.empty() ? "" : endsWithBreak ? br : br + br;
    for (const std::string& group : newGroups) {
      if (&group != &newGroups.front()) tail += br;
      tail += "[" + group + "]" + br + added[group];
    }
    edits.push_back({text.size(), 0, tail});
  }
  std::stable_sort(edits.begin(), edits.end(),
                   [](const Edit& a, const Edit& b) { return a.at < b.at; });
  std::string out;
  out.reserve(text.size() + 1024);
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    out.append(text.substr(copied, edit.at - copied));
    out += edit.text;
    copied = edit.at + edit.length;
  }
  out.append(text.substr(copied));
  return out;
}

// ---- The file on disk ----

// The whole file, or the error that kept it: EISDIR for a folder in its place.
int ReadWhole(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  int error = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (error == 0 && S_ISDIR(status.st_mode)) error = EISDIR;
  if (error == 0 && S_ISREG(status.st_mode)) text.reserve(static_cast<std::size_t>(status.st_size));
  char block[1 << 16];
  while (error == 0) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    text.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return error;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file the name stands for: a symbolic link is followed, so a link into a folder of
// dotfiles keeps pointing there after the save. "" and errno when the links go round.
std::string Followed(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
    const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
    if (size < 0) return path;
    target.resize(static_cast<std::size_t>(size));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  return {};
}

bool IsFreshName(std::string_view name) {
  if (name.substr(0, kFreshPrefix.size()) != kFreshPrefix) return false;
  name.remove_prefix(kFreshPrefix.size());
  if (name.size() < kFreshRandom) return false;
  for (std::size_t i = 0; i < kFreshRandom; ++i) {
    const char ch = name[i];
    const bool alnum =
        (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    if (!alnum) return false;
  }
  const std::string_view rest = name.substr(kFreshRandom);
  return rest.empty() || rest == ".lock";
}

// Held while a save runs. A save that holds it is the only one under way in the folder, so any
// new file it finds there is left by a save that was killed and can go; the lock goes with the
// process that held it, however it ended. Where the folder cannot be locked (some network file
// systems), the save goes ahead and leaves the strays for another time.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    // Another copy of the game saving at the same moment holds it for a few milliseconds.
    for (int tries = 0; tries < 200 && !held_; ++tries) {
      held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
      if (!held_ && errno != EWOULDBLOCK && errno != EINTR) break;
      if (!held_) ::usleep(10000);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  void RemoveStrays() const {
    if (!held_) return;
    DIR* folder = ::fdopendir(::dup(fd_));
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
      struct stat status {};
      if (!IsFreshName(entry->d_name)) continue;
      if (::fstatat(fd_, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(status.st_mode)) {
        ::unlinkat(fd_, entry->d_name, 0);
      }
    }
    ::closedir(folder);
  }
  // The rename is on disk only once the folder is.
  void Sync() const {
    if (fd_ >= 0) ::fsync(fd_);
  }

 private:
  int fd_;
  bool held_ = false;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string WriteFailure(int error, const std::string& folder) {
  struct statvfs space {};
  const bool full = ::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0;
  return "the new file cannot be written (" + Reason(full ? ENOSPC : error) + ")";
}

// The new text in a new file beside the old one, on disk before it takes the old one's name, so
// even a power cut leaves one whole file. It keeps the old file's permissions; a first file
// keeps the new one's 0600.
std::string Replace(const std::string& target, const std::string& folder, std::string_view text,
                    const struct stat* old) {
  std::string fresh = folder + "/" + std::string(kFreshPrefix) + std::string(kFreshRandom, 'X');
  const int fd = ::mkstemp(fresh.data());
  if (fd < 0) return "no new file can be made in " + Shown(folder) + ": " + Reason(errno);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  std::string problem;
  if (!WriteAll(fd, text)) problem = WriteFailure(errno, folder);
  if (problem.empty() && old) ::fchmod(fd, old->st_mode & 07777);
  if (problem.empty() && ::fsync(fd) != 0) problem = Reason(errno);
  if (::close(fd) != 0 && problem.empty()) problem = WriteFailure(errno, folder);
  if (problem.empty() && ::rename(fresh.c_str(), target.c_str()) != 0) problem = Reason(errno);
  if (!problem.empty()) ::unlink(fresh.c_str());
  return problem;
}

}  // namespace

std::string SettingsFileBytes() {
  std::string home;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    home = config;
  } else {
    const char* own = std::getenv("HOME");
    const passwd* entry = own && *own ? nullptr : ::getpwuid(::getuid());
    home = std::string(own && *own ? own : entry ? entry->pw_dir : "") + "/.config";
  }
  return home + "/Klossa/Klossa.conf";
}

QString SettingsFilePath() {
  return QFile::decodeName(SettingsFileBytes().c_str());
}

QtSettingsStore::QtSettingsStore(std::string path) : path_(std::move(path)) {
  Load();
}

QString QtSettingsStore::FileName() const {
  return QFile::decodeName(path_.c_str());
}

void QtSettingsStore::Load() {
  std::string text;
  const int error = ReadWhole(path_, text);
  // No file (a link to none, a folder on the way that is a file) is a first start: nothing of
  // the player's is there to keep, and the save says why it cannot be made.
  if (error == ENOENT || error == ENOTDIR) return;
  if (error != 0) {
    loadProblem_ = error == EISDIR ? "it is a folder, not a file" : Reason(error);
    return;
  }
  for (auto& [key, entry] : Layout(text, kOwnedGroups).entries) loaded_[key] = entry.value;
  values_ = loaded_;
}

std::string QtSettingsStore::Read(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
  const auto found = values_.find({section, key});
  return found == values_.end() ? fallback : found->second;
}

void QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const std::string& value) {
  Key name{section, key};
  if (std::find(written_.begin(), written_.end(), name) == written_.end()) {
    written_.push_back(name);
  }
  values_[std::move(name)] = value;
}

void QtSettingsStore::Damaged(const std::string& section, const std::string& key) {
  const auto found = loaded_.find({section, key});
  if (found == loaded_.end()) return;
  for (const DamagedSetting& noted : damaged_) {
    if (noted.section == section && noted.key == key) return;
  }
  damaged_.push_back({section, key, found->second});
}

std::vector<DamagedSetting> QtSettingsStore::TakeDamaged() {
  return std::exchange(damaged_, {});
}

std::vector<QtSettingsStore::Key> QtSettingsStore::Changed() const {
  std::vector<Key> changed;
  for (const Key& key : written_) {
    const auto before = loaded_.find(key);
    if (before == loaded_.end() || before->second != values_.at(key)) changed.push_back(key);
  }
  return changed;
}

std::string QtSettingsStore::Commit() {
  // The player has been told the file cannot be read; whatever it holds stays theirs.
  if (!loadProblem_.empty())
    return "it could not be read (" + loadProblem_ + ") and is kept as it is";
  const std::vector<Key> changed = Changed();
  if (changed.empty()) return {};  // the file already says all of it
  const std::string target = Followed(path_);
  if (target.empty()) return Reason(errno);
  const std::string folder = FolderOf(target);
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(folder), made);
  if (made) return "the folder " + Shown(folder) + " cannot be made (" + made.message() + ")";

  const FolderLock lock(folder);
  lock.RemoveStrays();
  // The file as it is now: another copy of the game, or the player's editor, may have changed
  // it since the start, and only what this run changed goes in.
  std::string text;
  const int error = ReadWhole(target, text);
  if (error == EISDIR) return "it is a folder, not a file";
  if (error != 0 && error != ENOENT) return "it cannot be read (" + Reason(error) + ")";
  struct stat old {};
  const bool exists = error == 0 && ::stat(target.c_str(), &old) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) return "the file is read-only";

  std::set<std::string> groups = kOwnedGroups;
  std::vector<std::pair<Key, std::string>> changes;
  for (const Key& key : changed) {
    groups.insert(key.first);
    changes.emplace_back(key, values_.at(key));
  }
  const IniLayout layout = Layout(text, groups);
  std::erase_if(changes, [&layout](const auto& change) {
    const auto found = layout.entries.find(change.first);
    return found != layout.entries.end() && found->second.value == change.second;
  });
  if (!changes.empty()) {
    const std::string problem =
        Replace(target, folder, Edited(text, layout, changes), exists ? &old : nullptr);
    if (!problem.empty()) return problem;
    lock.Sync();
  }
  for (const Key& key : changed) loaded_[key] = values_.at(key);
  return {};
}

}  // namespace klossa
