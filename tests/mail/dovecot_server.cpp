/*
 * Runs a private Dovecot POP3 server for the mail tests and stops it again. Start builds a tree
 * under the given root: a maildir and home per user, a plain-text password file, the test mails, a
 * self-signed certificate and a configuration with three listeners on free ports. It then spawns
 * dovecot in the foreground in its own process group and polls until all three ports accept
 * connections. Stop signals that group and reaps its processes, and the destructor calls Stop, so
 * a started server ends with its object. Log joins the program's console output and its log file
 * for error messages.
 */
#include "dovecot_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/temp_folder.h"

// The test's environment is passed on unchanged to every spawned program.
extern char** environ;

namespace mailtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs a program with its output in `outputFile`; true when it exits with 0.
bool RunProgram(const std::vector<std::string>& arguments, const fs::path& outputFile) {
  // The argv entries point into arguments, which outlive the spawn. posix_spawn requires the
  // closing null pointer.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null, so a program never waits for a terminal. Standard output
  // is appended to the file, and standard error is duplicated onto it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // posix_spawnp searches PATH for argv[0], so a bare name such as openssl works. posix_spawn
  // returns an error number instead of setting errno.
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the real exit status is always collected.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program killed by a signal counts as a failure, just like a non-zero exit.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A port that was free a moment ago on `address`.
int FreePort(const char* address) {
  // Binding port 0 makes the kernel choose a port. The socket is closed before returning, so the
  // server can bind that port itself. Returns 0 if bind or getsockname fails.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  inet_pton(AF_INET, address, &in.sin_addr);
  socklen_t length = sizeof in;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) == 0) {
    port = ntohs(in.sin_port);
  }
  close(fd);
  return port;
}

// Probes whether something listens: true only when a TCP connect to the address and port succeeds.
bool Accepts(const char* address, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address, &in.sin_addr);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) == 0;
  close(fd);
  return connected;
}

// The accounts that the generated configuration names for each kind of server process.
struct Identity {
  std::string internalUser;  // Dovecot's own processes
  std::string internalGroup;
  std::string loginUser;  // the processes that face the network before login
  uid_t mailUid = 0;      // the mail processes and the maildirs
  gid_t mailGid = 0;
};

// Dovecot refuses root for its login and mail processes: as root they become
// "nobody"; any other user runs everything as itself.
std::optional<Identity> ChooseIdentity(std::string* error) {
  // Effective ids are used, since they decide which files the spawned server may touch.
  const uid_t self = geteuid();
  const passwd* me = getpwuid(self);
  if (me == nullptr) {
    *error = "the current user has no name";
    return std::nullopt;
  }
  const group* myGroup = getgrgid(getegid());
  if (myGroup == nullptr) {
    *error = "the current group has no name";
    return std::nullopt;
  }
  Identity identity;
  identity.internalUser = me->pw_name;
  identity.internalGroup = myGroup->gr_name;
  // For any user other than root, every kind of process runs as that user.
  if (self != 0) {
    identity.loginUser = me->pw_name;
    identity.mailUid = self;
    identity.mailGid = getegid();
    return identity;
  }
  // As root, the internal user and group stay root's own. Only the login processes and the mail
  // uid and gid move to nobody.
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) {
    *error = "no user \"nobody\" for Dovecot's login and mail processes";
    return std::nullopt;
  }
  identity.loginUser = nobody->pw_name;
  identity.mailUid = nobody->pw_uid;
  identity.mailGid = nobody->pw_gid;
  return identity;
}

std::string Configuration(const fs::path& root, const Identity& identity, int startTlsPort, int tlsPort,
                          int plainOnlyPort) {
  const std::string dir = root.string();
  std::ostringstream conf;
  conf << "instance_name = brevik-test-" << getpid() << "\n"
       << "base_dir = " << dir << "/run\n"
       << "state_dir = " << dir << "/state\n"
       << "log_path = " << dir << "/dovecot.log\n"
       << "protocols = pop3\n"
       << "listen = 127.0.0.1, " << DovecotServer::PlainOnlyAddress() << "\n"
       << "default_internal_user = " << identity.internalUser << "\n"
       << "default_internal_group = " << identity.internalGroup << "\n"
       << "default_login_user = " << identity.loginUser << "\n"
       << "first_valid_uid = 1\n"
       << "auth_mechanisms = plain login\n"
       // Connections from loopback count as secure; the plain-only listener needs this anyway.
       << "disable_plaintext_auth = no\n"
       // A refused login answers at once instead of after Dovecot's two seconds.
       << "auth_failure_delay = 0\n"
       << "ssl = yes\n"
       << "ssl_cert = <" << dir << "/server-cert.pem\n"
       << "ssl_key = <" << dir << "/server-key.pem\n"
       << "mail_location = maildir:" << dir << "/mail/%u\n"
       << "pop3_uidl_format = %08Xu%08Xv\n"
       << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << dir << "/passwd\n}\n"
       << "userdb {\n  driver = static\n  args = uid=" << identity.mailUid << " gid=" << identity.mailGid
       << " home=" << dir << "/home/%u\n}\n"
       << "service pop3-login {\n  chroot =\n"
       << "  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " << startTlsPort << "\n  }\n"
       << "  inet_listener pop3s {\n    address = 127.0.0.1\n    port = " << tlsPort << "\n    ssl = yes\n  }\n"
       << "  inet_listener pop3plain {\n    address = " << DovecotServer::PlainOnlyAddress()
       << "\n    port = " << plainOnlyPort
       << "\n  }\n}\n"
       // Without the penalty a refused login does not slow down the logins after it.
       << "service anvil {\n  chroot =\n  unix_listener anvil-auth-penalty {\n    mode = 0\n  }\n}\n"
       << "local " << DovecotServer::PlainOnlyAddress() << " {\n  ssl = no\n}\n";
  return conf.str();
}

// lchown changes symbolic links themselves, not their targets. The walk stops quietly at the first
// entry it cannot change.
void ChownTree(const fs::path& top, uid_t uid, gid_t gid) {
  if (lchown(top.c_str(), uid, gid) != 0) return;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (lchown(entry.path().c_str(), uid, gid) != 0) return;
  }
}

}  // namespace

// Searches the PATH folders in order, skipping empty entries, then three sbin folders that a
// non-root PATH may lack. The first executable file named dovecot wins; nullopt when none is
// found.
std::optional<std::string> FindDovecot() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("PATH")) {
    std::istringstream in(path);
    for (std::string folder; std::getline(in, folder, ':');) {
      if (!folder.empty()) folders.push_back(folder);
    }
  }
  for (const char* folder : {"/usr/sbin", "/usr/local/sbin", "/sbin"}) folders.emplace_back(folder);
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/dovecot";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Makes an unencrypted P-256 key and a certificate for localhost, valid for 2 days. openssl's
// output goes to the certificate path plus .log, and that text becomes the error when it fails.
bool MakeSelfSignedCertificate(const fs::path& certificate, const fs::path& key, std::string* error) {
  const fs::path output = certificate.string() + ".log";
  const bool made = RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                "-nodes", "-keyout", key.string(), "-out", certificate.string(), "-days", "2", "-subj",
                                "/CN=localhost", "-addext", "subjectAltName=DNS:localhost"},
                               output);
  if (!made) *error = "openssl could not make a certificate: " + testsupport::ReadFile(output);
  return made;
}

std::unique_ptr<DovecotServer> DovecotServer::Start(const std::string& dovecot, const fs::path& root,
                                                    const std::vector<std::string>& users, const std::string& password,
                                                    const std::vector<TestMail>& mails, std::string* error) {
  // The identity is chosen first, so nothing is written to disk when the current user or group has
  // no name.
  std::optional<Identity> identity = ChooseIdentity(error);
  if (!identity) return nullptr;

  std::unique_ptr<DovecotServer> server(new DovecotServer);
  server->m_root = root;
  fs::create_directories(root / "run");
  fs::create_directories(root / "state");
  std::string passwd;
  for (const std::string& user : users) {
    for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(root / "mail" / user / sub);
    fs::create_directories(root / "home" / user);
    // Every user gets the same password, stored with the PLAIN scheme tag and the remaining fields
    // left empty.
    passwd += user + ":{PLAIN}" + password + "::::::\n";
  }
  testsupport::WriteFile(root / "passwd", passwd);
  // Maildir names start with the delivery time; Dovecot numbers new mails in that order.
  for (std::size_t i = 0; i < mails.size(); ++i) {
    // For example, the mail at index 2 gets a name starting with 1700000002.M2P1, so the names
    // sort in the order of the list.
    const std::string name = std::to_string(1700000000 + i) + ".M" + std::to_string(i) + "P1.brevik";
    testsupport::WriteFile(root / "mail" / mails[i].user / "new" / name, mails[i].text);
  }
  if (!MakeSelfSignedCertificate(server->CertificateFile(), root / "server-key.pem", error)) return nullptr;

  // As root, the root folder becomes readable and searchable by all, so processes running as
  // nobody can reach their folders. The mail and home trees are then handed to the mail uid and
  // gid.
  if (geteuid() == 0) {
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    ChownTree(root / "mail", identity->mailUid, identity->mailGid);
    ChownTree(root / "home", identity->mailUid, identity->mailGid);
  }

  server->m_startTlsPort = FreePort("127.0.0.1");
  server->m_tlsPort = FreePort("127.0.0.1");
  server->m_plainOnlyPort = FreePort(PlainOnlyAddress());
  if (server->m_startTlsPort == 0 || server->m_tlsPort == 0 || server->m_plainOnlyPort == 0 ||
      server->m_startTlsPort == server->m_tlsPort) {
    *error = "no free loopback ports";
    return nullptr;
  }
  const fs::path conf = root / "dovecot.conf";
  testsupport::WriteFile(
      conf, Configuration(root, *identity, server->m_startTlsPort, server->m_tlsPort, server->m_plainOnlyPort));

  // Dovecot's processes that lose their master are reparented here, so that Stop
  // can reap every one of them.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const std::string confPath = conf.string();
  const std::string outPath = (root / "dovecot.out").string();
  // -F keeps dovecot in the foreground, so m_pid is the master process itself. -c points it at the
  // generated configuration.
  std::vector<char*> argv{const_cast<char*>(dovecot.c_str()), const_cast<char*>("-F"), const_cast<char*>("-c"),
                          const_cast<char*>(confPath.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of 0 puts the child in a new group whose id is its own pid, which Stop signals
  // as -group.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // Unlike RunProgram, the dovecot path is used exactly as given, with no PATH search.
  const int failed = posix_spawn(&server->m_pid, dovecot.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    server->m_pid = -1;
    *error = "could not start " + dovecot;
    return nullptr;
  }

  // Polls every 10 ms for up to 10 s. Success needs all three listeners to accept.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (true) {
    if (Accepts("127.0.0.1", server->m_startTlsPort) && Accepts("127.0.0.1", server->m_tlsPort) &&
        Accepts(PlainOnlyAddress(), server->m_plainOnlyPort)) {
      return server;
    }
    int status = 0;
    if (waitpid(server->m_pid, &status, WNOHANG) == server->m_pid) {
      // m_pid is cleared because the master is already reaped, so the destructor's Stop does
      // nothing. After a timeout m_pid stays set, and destroying the returned-away server stops
      // it.
      server->m_pid = -1;
      *error = "dovecot ended at start:\n" + server->Log();
      return nullptr;
    }
    if (Clock::now() > deadline) {
      *error = "dovecot did not listen within 10 s:\n" + server->Log();
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

DovecotServer::~DovecotServer() {
  Stop();
}

void DovecotServer::Stop() {
  // Does nothing when the server never started or was already stopped.
  if (m_pid <= 0) return;
  const pid_t group = m_pid;
  // SIGTERM goes to the whole process group, not only the master.
  kill(-group, SIGTERM);
  auto deadline = Clock::now() + std::chrono::seconds(5);
  bool killed = false;
  // Reaps the master and every process of its group that was reparented here.
  while (true) {
    int status = 0;
    // waitpid on -group reaps any child in that group. ECHILD means none is left. After 5 s the
    // group gets SIGKILL; after 5 more s the loop gives up.
    const pid_t reaped = waitpid(-group, &status, WNOHANG);
    if (reaped < 0 && errno == ECHILD) break;
    // After reaping one process the loop tries again at once, without sleeping.
    if (reaped > 0) continue;
    if (Clock::now() > deadline) {
      if (killed) break;
      kill(-group, SIGKILL);
      killed = true;
      deadline = Clock::now() + std::chrono::seconds(5);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  m_pid = -1;
}

// The console output comes first, so start-up errors written before the log file opens lead the
// message.
std::string DovecotServer::Log() const {
  return testsupport::ReadFile(m_root / "dovecot.out") + testsupport::ReadFile(m_root / "dovecot.log");
}

}  // namespace mailtest
