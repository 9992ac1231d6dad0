/*
 * Runs a cupsd as a child process and lets a test read back what was printed through it.
 * Construction lays out a folder tree, writes two configuration files, spawns the daemon and polls
 * its socket; only once it answers is CUPS_SERVER pointed there, for libcups in this process and
 * for the command-line tools started later, which inherit the environment. The queue methods run
 * those tools and so need a started daemon. Jobs come back as files in a shared folder that
 * next_job polls. Failures leave their reason in problem_, often with the tail of the logs.
 */
#include "qt/private_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "support/test_data_folder.h"

extern char** environ;

namespace vellora::test {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> first_existing(std::initializer_list<const char*> candidates) {
  for (const char* candidate : candidates)
    if (fs::exists(candidate)) return fs::path(candidate);
  return std::nullopt;
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

// Starts a program found on the PATH, its output and errors going to a file when one is named;
// its process id, or -1 when it could not start.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& output = {}) {
  // The pointers borrow the strings in `arguments`, which outlive the call, and the list must end
  // in a null pointer.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    // File actions run in the order added, so the file is open as descriptor 1 before 2 is made a
    // copy of it. O_APPEND lets successive runs share one log.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = -1;
  // posix_spawnp returns an error number instead of setting errno. A program that cannot be
  // executed may also show up as a child exiting with 127, which run() passes on as a nonzero
  // status.
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

// Runs a program to its end; its exit status, or -1 when it could not run or did not exit.
int run(const std::vector<std::string>& arguments, const std::string& output) {
  const pid_t pid = spawn(arguments, output);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

PrivateCups::PrivateCups() {
  // Saved before start() can fail, because the destructor restores the variable in either case.
  if (const char* server = std::getenv("CUPS_SERVER")) previous_server_ = server;
  if (!start()) return;
  // libcups keeps the server it first used: from now on it asks this one.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  // A null server makes libcups look up its default again, which reads CUPS_SERVER, so the
  // variable has to be set first.
  cupsSetServer(nullptr);
}

bool PrivateCups::start() {
  const std::optional<fs::path> cupsd = first_existing({"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"});
  if (!cupsd) {
    // Set only when cupsd itself is absent, which makes a test skip; every other failure leaves it
    // false, so the test fails on problem().
    missing_ = true;
    problem_ = "cupsd was not found (install cups-daemon: tools/setup.sh)";
    return false;
  }
  const std::optional<fs::path> cups_exec =
      first_existing({"/usr/lib/cups/daemon/cups-exec", "/usr/libexec/cups/daemon/cups-exec"});
  if (!cups_exec) {
    problem_ = "cupsd is installed without its cups-exec";
    return false;
  }
  const fs::path root = folder_.path;
  std::error_code ec;
  // Mode 0755: the daemon's unprivileged processes must be able to enter this folder and read
  // below it.
  fs::permissions(root,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  ec);
  for (const char* sub : {"conf", "bin/backend", "bin/daemon", "spool", "cache", "state", "log", "jobs"})
    fs::create_directories(root / sub);
  jobs_ = root / "jobs";
  socket_ = (root / "cups.sock").string();
  fs::create_symlink(*cups_exec, root / "bin/daemon/cups-exec", ec);
  // CUPS runs a backend as root only when no one else may read or run it.
  const fs::path backend = root / "bin/backend/jobfile";
  fs::copy_file((vellora::test::test_data_folder() / "cups/job_to_file"), backend, ec);
  fs::permissions(backend, fs::perms::owner_all, ec);
  // ec holds the result of the permissions call alone; when the copy produced no file, that call
  // fails too and is caught here.
  if (ec) {
    problem_ = "the backend could not be put in place: " + ec.message();
    return false;
  }
  const std::string r = root.string();
  // Listen names only a socket path, so the daemon takes no network port and can run beside a
  // system CUPS.
  write_text(root / "conf/cupsd.conf", "Listen " + socket_ + "\nLogLevel warn\nErrorLog " + r +
                                           "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " +
                                           r +
                                           "/log/page_log\nWebInterface No\nBrowsing No\n"
                                           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
  // cupsd takes no root User: its unprivileged work runs as daemon:lp, the backend as root.
  write_text(root / "conf/cups-files.conf",
             "User daemon\nGroup lp\nSystemGroup root\nServerRoot " + r + "/conf\nServerBin " + r +
                 "/bin\nDataDir /usr/share/cups\nRequestRoot " + r + "/spool\nCacheDir " + r +
                 "/cache\nStateDir " + r + "/state\nTempDir " + r + "/spool\nErrorLog " + r +
                 "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                 "/log/page_log\nFileDevice No\n");
  // -f keeps cupsd in the foreground, so pid_ stays the process to wait for and to signal.
  pid_ = spawn({cupsd->string(), "-f", "-c", r + "/conf/cupsd.conf", "-s", r + "/conf/cups-files.conf"},
               r + "/log/cupsd_output");
  if (pid_ < 0) {
    problem_ = "cupsd could not be started";
    return false;
  }
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped and its id may be reused, so the destructor must not signal it.
      pid_ = -1;
      problem_ = "cupsd ended at once:\n" + log_tail();
      return false;
    }
    if (serving()) return true;
  }
  // pid_ stays set here, so the destructor still stops the slow daemon.
  problem_ = "cupsd did not open its socket:\n" + log_tail();
  return false;
}

// Connects and hangs up at once: a socket file may exist before anyone listens on it, but connect
// succeeds only with a listener.
bool PrivateCups::serving() const {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and the last byte is never written, so the path stays terminated.
  std::strncpy(address.sun_path, socket_.c_str(), sizeof(address.sun_path) - 1);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return connected;
}

// Asks the daemon to end, allows it five seconds, then kills and reaps it. folder_ is destroyed
// after this body, so the daemon's files outlast it.
PrivateCups::~PrivateCups() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (previous_server_)
    setenv("CUPS_SERVER", previous_server_->c_str(), 1);
  else
    unsetenv("CUPS_SERVER");
  // Comes after the variable is restored, so that libcups looks up the earlier server again.
  cupsSetServer(nullptr);
}

bool PrivateCups::add_raw_queue(const std::string& name) {
  // lpadmin's notes (raw queues are deprecated) go to the log, not into the test's output.
  if (run({"lpadmin", "-p", name, "-E", "-v", "jobfile:" + jobs_.string(), "-m", "raw"},
          (folder_.path / "log/lpadmin_output").string()) == 0)
    return true;
  problem_ = "lpadmin (cups-client) could not add the queue " + name + ":\n" + log_tail();
  return false;
}

bool PrivateCups::add_printer_queue(const std::string& name, const std::string& paper) {
  const std::string ppd = (vellora::test::test_data_folder() / "cups/office_laser.ppd").string();
  const std::string log = (folder_.path / "log/lpadmin_output").string();
  // -E follows -p, where lpadmin reads it as enabling the queue and accepting jobs; ahead of it,
  // it would ask for encryption. The paper is set by a second run, which needs the queue to exist.
  if (run({"lpadmin", "-p", name, "-E", "-v", "jobfile:" + jobs_.string(), "-P", ppd}, log) == 0 &&
      run({"lpadmin", "-p", name, "-o", "PageSize=" + paper}, log) == 0)
    return true;
  problem_ = "lpadmin (cups-client) could not add the queue " + name + ":\n" + log_tail();
  return false;
}

bool PrivateCups::reject_jobs(const std::string& name) {
  if (run({"cupsreject", name}, (folder_.path / "log/lpadmin_output").string()) == 0) return true;
  problem_ = "cupsreject (cups-client) could not stop the queue " + name + ":\n" + log_tail();
  return false;
}

std::optional<std::string> PrivateCups::next_job(std::chrono::milliseconds patience) {
  // The deadline is tested after a scan, so even zero patience looks through the folder once.
  for (auto deadline = std::chrono::steady_clock::now() + patience;;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(jobs_, ec)) {
      const fs::path job = entry.path();
      // The extension is tested first, so a file under another name is not recorded as taken. For
      // a.job, the first insert succeeds and its bytes are returned; on the next call the insert
      // reports a duplicate and it is passed over.
      if (job.extension() != ".job" || !jobs_taken_.insert(job.filename().string()).second) continue;
      return file_bytes(job);
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
  }
}

std::string PrivateCups::log_tail() const {
  const std::string log = file_bytes(folder_.path / "log/cupsd_output") +
                          file_bytes(folder_.path / "log/lpadmin_output") +
                          file_bytes(folder_.path / "log/error_log");
  // The error log is joined last, so the cut favours it: with 900 bytes of tool output and 1500 of
  // error log, the first 400 bytes are dropped.
  return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

}  // namespace vellora::test
